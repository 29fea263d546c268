# Every deliberate difference listed in docs/differences.md is marked by its
# number at the place in the code that makes it ("Difference 4: ..."), and
# every number marked in the code is listed. Run as: cmake -DROOT=... -P this.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${ROOT}/docs/differences.md rows REGEX "^\\| *[0-9]+ *\\|")
set(listed "")
set(retired "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\\| *([0-9]+) *\\|.*" "\\1" number "${row}")
  if(number IN_LIST listed OR number IN_LIST retired)
    message(SEND_ERROR "docs/differences.md lists difference ${number} twice")
  endif()
  # A retired difference keeps its row, so that its number is not reused.
  if(row MATCHES "^\\| *[0-9]+ *\\| *Retired")
    list(APPEND retired ${number})
  else()
    list(APPEND listed ${number})
  endif()
endforeach()
if(NOT listed)
  message(FATAL_ERROR "no differences found in docs/differences.md")
endif()

set(marked "")
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/world/*.cpp ${ROOT}/world/*.h
  ${ROOT}/render/*.cpp ${ROOT}/render/*.h ${ROOT}/audio/*.cpp ${ROOT}/audio/*.h
  ${ROOT}/scores/*.cpp ${ROOT}/scores/*.h ${ROOT}/shell/*.cpp ${ROOT}/shell/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/web/*.cpp ${ROOT}/web/*.h ${ROOT}/web/*.js)
foreach(source IN LISTS sources)
  file(STRINGS ${ROOT}/${source} lines REGEX "Difference [0-9]+")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "Difference [0-9]+" marks "${line}")
    foreach(mark IN LISTS marks)
      string(REGEX REPLACE "Difference " "" number "${mark}")
      if(number IN_LIST retired)
        message(SEND_ERROR "${source} marks difference ${number}, which docs/differences.md lists as retired")
      elseif(NOT number IN_LIST listed)
        message(SEND_ERROR "${source} marks difference ${number}, which docs/differences.md does not list")
      endif()
      list(APPEND marked ${number})
    endforeach()
  endforeach()
endforeach()

foreach(number IN LISTS listed)
  if(NOT number IN_LIST marked)
    message(SEND_ERROR "difference ${number} is listed but marked nowhere in the code")
  endif()
endforeach()
list(LENGTH listed count)
message(STATUS "${count} differences, each marked in the code")
