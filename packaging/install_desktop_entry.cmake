# Installs the menu entry with the program's full installed path on its Exec line, quoted
# when the path has a space. Run by `cmake --install`, which sets CMAKE_INSTALL_PREFIX
# (file(INSTALL) adds DESTDIR itself).
set(program "${CMAKE_INSTALL_PREFIX}/${KUKU_PROGRAM_DIR}/kuku")
if(program MATCHES " ")
  set(KUKU_EXEC "\"${program}\"")
else()
  set(KUKU_EXEC "${program}")
endif()
configure_file("${KUKU_DESKTOP_ENTRY_IN}" "${KUKU_DESKTOP_ENTRY}" @ONLY)
file(INSTALL "${KUKU_DESKTOP_ENTRY}"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${KUKU_APPLICATIONS_DIR}")
