# Every shell script of the project can be run as the README shows it
# (tests/e2e/test_wayland_native.sh build/shell/zekra): its run bit is set,
# as a checkout gives it when git recorded the mode.
file(GLOB_RECURSE scripts RELATIVE "${ROOT}" "${ROOT}/tests/*.sh" "${ROOT}/scripts/*.sh" "${ROOT}/assets/*.sh")
list(APPEND scripts play check)
set(missing)
foreach(script ${scripts})
  execute_process(COMMAND test -x "${ROOT}/${script}" RESULT_VARIABLE not_runnable)
  if(not_runnable)
    list(APPEND missing ${script})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "not executable (chmod +x, and commit the mode):\n  ${shown}")
endif()
list(LENGTH scripts count)
message(STATUS "${count} scripts, each executable")
