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
# A folder of its own for each destination: two installations of one build
# at once (a package made while the tree is installed elsewhere) would
# otherwise each install the page written for the other.
string(MD5 destination "$ENV{DESTDIR}${full_MANDIR}")
set(work "${ZEKRA_MANUAL_WORK}/${destination}")
file(MAKE_DIRECTORY "${work}")
configure_file("${ZEKRA_MANUAL_IN}" "${work}/zekra.6" @ONLY)
execute_process(COMMAND "${ZEKRA_GZIP}" -9nkf "${work}/zekra.6" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the manual page")
endif()
file(INSTALL DESTINATION "${full_MANDIR}" TYPE FILE FILES "${work}/zekra.6.gz")
