# The compile and link options every target of the project takes, as one
# interface target that each target links privately: warnings, and on
# request warnings as errors and the sanitizers.

option(ZEKRA_WERROR "Treat compiler warnings as errors" OFF)
set(ZEKRA_SANITIZE "" CACHE STRING
  "Sanitizers to build with, as -fsanitize= takes them (e.g. address,undefined); empty for none")

add_library(zekra_options INTERFACE)
target_compile_options(zekra_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  $<$<BOOL:${ZEKRA_WERROR}>:-Werror>)

if(ZEKRA_SANITIZE)
  target_compile_options(zekra_options INTERFACE
    -fsanitize=${ZEKRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zekra_options INTERFACE -fsanitize=${ZEKRA_SANITIZE})
endif()
