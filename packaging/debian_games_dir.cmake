# Run by cpack between installing into its staging folder and packing it:
# Debian keeps games in /usr/games, so the Debian package moves the program
# there from bin/. The data stays at ../share/games/zekra from either folder.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${prefix}/games")
file(RENAME "${prefix}/${CPACK_ZEKRA_BINDIR}/zekra" "${prefix}/games/zekra")
file(GLOB left "${prefix}/${CPACK_ZEKRA_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${prefix}/${CPACK_ZEKRA_BINDIR}")
endif()
