# Run by the installation: the manual page names the data folder where this
# installation puts it (the prefix is known only now), compressed as Debian
# keeps it (-n: the same sources give the same bytes).
foreach(dir DATADIR MANDIR)
  if(IS_ABSOLUTE "${ZEKRA_MANUAL_${dir}}")
    set(full_${dir} "${ZEKRA_MANUAL_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${ZEKRA_MANUAL_${dir}}")
  endif()
endforeach()
set(ZEKRA_DATA_DIR "${full_DATADIR}")
file(MAKE_DIRECTORY "${ZEKRA_MANUAL_WORK}")
configure_file("${ZEKRA_MANUAL_IN}" "${ZEKRA_MANUAL_WORK}/zekra.6" @ONLY)
execute_process(COMMAND "${ZEKRA_GZIP}" -9nkf "${ZEKRA_MANUAL_WORK}/zekra.6" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the manual page")
endif()
file(INSTALL DESTINATION "${full_MANDIR}" TYPE FILE FILES "${ZEKRA_MANUAL_WORK}/zekra.6.gz")
