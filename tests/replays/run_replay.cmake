# Runs zekra-replay on one file. With EXPECTED: the trace must equal that
# file. With BAD_LINE: exit status 2, no trace, one stderr line naming it.
# With BAD_MESSAGE instead: the same, the line holding that text.
# MAKE=fifo or MAKE=sparse first makes REPLAY a FIFO with no writer or a
# sparse file of 1 GiB.
if(DEFINED MAKE)
  file(REMOVE ${REPLAY})
  if(MAKE STREQUAL "fifo")
    execute_process(COMMAND mkfifo ${REPLAY} RESULT_VARIABLE made)
  else()
    execute_process(COMMAND truncate -s 1G ${REPLAY} RESULT_VARIABLE made)
  endif()
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make ${REPLAY}")
  endif()
endif()
execute_process(
  COMMAND ${TOOL} ${REPLAY}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(DEFINED EXPECTED)
  include(${CMAKE_CURRENT_LIST_DIR}/../support/expect_output.cmake)
  expect_same_output("${status}" "${out}" "${err}")
else()
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "exit status ${status}, wanted 2")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "a trace was written for a bad file")
  endif()
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(DEFINED BAD_MESSAGE)
    string(FIND "${err}" "${BAD_MESSAGE}" at)
    if(NOT lines EQUAL 1 OR at EQUAL -1)
      message(FATAL_ERROR "wanted one line saying '${BAD_MESSAGE}', got: ${err}")
    endif()
  elseif(NOT lines EQUAL 1 OR NOT err MATCHES "line ${BAD_LINE}:")
    message(FATAL_ERROR "wanted one line naming line ${BAD_LINE}, got: ${err}")
  endif()
endif()
