# Runs lupdate over the interface's sources into a copy of the English .ts:
# every text found must have a finished translation, and the copy must hold
# no more and no fewer texts than the committed file (none forgotten, none
# left over from texts that are gone).
set(ts "${SOURCE}/shell/i18n/zekra_en.ts")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
configure_file("${ts}" "${WORK}/zekra_en.ts" COPYONLY)
execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -I "${SOURCE}" "${SOURCE}/shell" -ts "${WORK}/zekra_en.ts"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${status}")
endif()
file(READ "${WORK}/zekra_en.ts" updated)
file(READ "${ts}" committed)
string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation type=\"unfinished\">" missing "${updated}")
if(missing)
  message(FATAL_ERROR "texts without English in shell/i18n/zekra_en.ts (run the update_translations target, then translate):\n${missing}")
endif()
string(REGEX MATCHALL "<message>" before "${committed}")
string(REGEX MATCHALL "<message>" after "${updated}")
list(LENGTH before before)
list(LENGTH after after)
if(NOT before EQUAL after)
  message(FATAL_ERROR "shell/i18n/zekra_en.ts holds ${before} texts, the sources ${after}: run the update_translations target")
endif()
