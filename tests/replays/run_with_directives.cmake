# Runs zekra-replay on a replay file with more directives added (EXTRA,
# lines separated by "|"): the trace must still equal EXPECTED.
file(READ ${REPLAY} text)
string(REPLACE "|" "\n" extra "${EXTRA}")
file(WRITE ${OUTPUT}.replay "${text}\n${extra}\n")
execute_process(
  COMMAND ${TOOL} ${OUTPUT}.replay
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${err}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  file(WRITE ${OUTPUT}.trace "${out}")
  message(FATAL_ERROR "with '${EXTRA}' the trace differs from ${EXPECTED}; got ${OUTPUT}.trace")
endif()
