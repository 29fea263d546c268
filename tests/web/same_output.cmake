# Runs TOOL; its standard output must equal the file EXPECTED (written to
# OUTPUT when it does not).
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE out RESULT_VARIABLE status)
include(${CMAKE_CURRENT_LIST_DIR}/../support/expect_output.cmake)
expect_same_output("${status}" "${out}" "" "; write it anew")
