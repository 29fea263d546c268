# The production code is formatted as .clang-format describes. Formats
# differ between clang-format's versions, so the check runs with the one the
# test packages install (14) and is skipped, saying so, where it is missing.
# Run as: cmake -DROOT=... -DCLANG_FORMAT=... -P this.
cmake_minimum_required(VERSION 3.25)
if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
  message("clang-format is missing: the format is not checked (install clang-format)")
  return()
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "version 14\\.")
  string(STRIP "${version}" version)
  message("clang-format 14 is missing (found ${version}): the format is not checked")
  return()
endif()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/world/*.cpp ${ROOT}/world/*.h
  ${ROOT}/render/*.cpp ${ROOT}/render/*.h ${ROOT}/audio/*.cpp ${ROOT}/audio/*.h
  ${ROOT}/scores/*.cpp ${ROOT}/scores/*.h ${ROOT}/shell/*.cpp ${ROOT}/shell/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/web/*.cpp ${ROOT}/web/*.h)
if(NOT sources)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror --style=file ${sources}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${complaints}")
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" file "${line}")
    list(APPEND files ${file})
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n  " named)
  message(FATAL_ERROR "not formatted as .clang-format says (clang-format -i FILE):\n  ${named}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files formatted as .clang-format says")
