# The compile and link options every target of the project takes, as one
# interface target that each target links privately: warnings, and on
# request warnings as errors and the sanitizers.

option(ZEKRA_WERROR "Treat compiler warnings as errors" OFF)
# The hooks of the end-to-end tests in the program: holding the game at
# chosen frames, noting each game's end. On in the presets the tests use, off
# by default and in the package.
option(ZEKRA_TEST_HOOKS "Build the end-to-end tests' hooks into the program" OFF)
set(ZEKRA_SANITIZE "" CACHE STRING
  "Sanitizers to build with, as -fsanitize= takes them (e.g. address,undefined); empty for none")

add_library(zekra_options INTERFACE)

# A static library of the game: its sources, the source root as its include
# folder (so that every include names its folder) and the project's options.
#   zekra_library(NAME SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
function(zekra_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} zekra_options)
endfunction()
target_compile_options(zekra_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  $<$<BOOL:${ZEKRA_WERROR}>:-Werror>)
# Clang's -Wconversion also warns of every int used as an index; GCC's,
# which the desktop build is held to, does not.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(zekra_options INTERFACE -Wno-sign-conversion)
endif()

if(ZEKRA_SANITIZE)
  target_compile_options(zekra_options INTERFACE
    -fsanitize=${ZEKRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zekra_options INTERFACE -fsanitize=${ZEKRA_SANITIZE})
endif()
