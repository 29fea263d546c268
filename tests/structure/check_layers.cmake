# Dependencies point one way: shell -> render, audio, scores -> world ->
# platform; the tools sit above the subsystems they use. Each folder may
# include only the folders listed for it, the Qt-free ones include no Qt
# header and only the platform's own SDL folders include SDL. The folders
# are taken from the tree: one that holds sources but has no rule here fails
# the check, so a new folder cannot go unchecked. Run as: cmake -DROOT=... -P this.
cmake_minimum_required(VERSION 3.25)
set(allowed_platform/runtime "platform/runtime")
set(allowed_platform/kernel "platform/kernel;platform/runtime")
set(allowed_platform/raster "platform/raster")
set(allowed_platform/toolkit "platform/toolkit;platform/kernel")
set(allowed_platform/loader "platform/loader")
set(allowed_platform/media "platform/media;platform/loader")
set(allowed_platform/input "platform/input;platform/loader")
set(allowed_world "world;platform/runtime")
set(allowed_world/replay "world;platform/runtime")
set(allowed_render "render;world;platform/raster;platform/runtime")
set(allowed_audio "audio;world;platform/media;platform/kernel;platform/runtime")
set(allowed_scores "scores;platform/runtime")
foreach(room shell shell/windows shell/windows/pieces shell/input shell/desktop shell/play)
  set(allowed_${room} "shell;render;audio;scores;world;platform")
endforeach()
# Within the shell the keys and the desktop services sit under the windows
# and the play: the main window uses them, not the other way round (the
# desktop services read the option dialogs' buttons, not the main window).
set(denied_shell/input "shell/windows/;shell/play/")
set(denied_shell/desktop "shell/windows/Unit1.h;shell/play/")
set(allowed_tools/replay "tools/replay;render;audio;scores;world;platform/raster;platform/media;platform/runtime")
set(allowed_tools/web_glyphs "render;platform/raster")
set(allowed_tools/web_tune "tools/replay")
# The web edition: the world, the drawing and the platform's Qt-free parts
# built for the browser, on stand-ins of the Qt headers the drawing takes.
set(allowed_web "web;render;world;platform;assets")
set(allowed_web/compat "web")
set(allowed_web/page "web;render;scores;world;platform")
set(qt_free platform/runtime platform/kernel platform/loader platform/media platform/input world world/replay audio scores)
set(sdl_allowed platform/loader platform/media platform/input)

file(GLOB_RECURSE all_sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/world/*.cpp ${ROOT}/world/*.h
  ${ROOT}/render/*.cpp ${ROOT}/render/*.h ${ROOT}/audio/*.cpp ${ROOT}/audio/*.h
  ${ROOT}/scores/*.cpp ${ROOT}/scores/*.h ${ROOT}/shell/*.cpp ${ROOT}/shell/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/web/*.cpp ${ROOT}/web/*.h)
set(folders "")
foreach(source IN LISTS all_sources)
  get_filename_component(folder ${source} DIRECTORY)
  list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
if(NOT folders)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()

foreach(folder IN LISTS folders)
  if(NOT DEFINED allowed_${folder})
    message(SEND_ERROR "${folder}/ holds sources but has no rule of what it may include")
    continue()
  endif()
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^#include")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        set(ok FALSE)
        foreach(prefix IN LISTS allowed_${folder})
          if(target MATCHES "^${prefix}/")
            set(ok TRUE)
          endif()
        endforeach()
        foreach(prefix IN LISTS denied_${folder})
          if(target MATCHES "^${prefix}")
            set(ok FALSE)
          endif()
        endforeach()
        if(NOT ok)
          message(SEND_ERROR "${source} includes ${target}, outside what ${folder}/ may use")
        endif()
      elseif(line MATCHES "^#include <Q" AND folder IN_LIST qt_free)
        message(SEND_ERROR "${source} includes a Qt header, but ${folder}/ is Qt-free")
      elseif(line MATCHES "^#include <SDL" AND NOT folder IN_LIST sdl_allowed)
        message(SEND_ERROR "${source} includes an SDL header, but only ${sdl_allowed} may")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH folders count)
message(STATUS "every include of the ${count} folders points the way the layers allow")
