# expect_same_output(STATUS OUT ERR [HINT]): a run that ended with STATUS 0
# and wrote OUT, the file EXPECTED to the letter; where it does not, OUT is
# written to OUTPUT and the test fails naming both (and HINT).
function(expect_same_output status out err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}: ${err}")
  endif()
  file(READ ${EXPECTED} want)
  if(NOT out STREQUAL want)
    file(WRITE ${OUTPUT} "${out}")
    message(FATAL_ERROR "the output differs from ${EXPECTED}; got ${OUTPUT}${ARGN}")
  endif()
endfunction()
