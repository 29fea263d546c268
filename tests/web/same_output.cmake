# Runs TOOL; its standard output must equal the file EXPECTED (written to
# OUTPUT when it does not).
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} ended with status ${status}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  file(WRITE ${OUTPUT} "${out}")
  message(FATAL_ERROR "${EXPECTED} is not what ${TOOL} writes now (${OUTPUT}); write it anew")
endif()
