# Installs the menu entry with the program's full installed path on its Exec line, quoted
# when the path has a space. Run by `cmake --install`, which sets CMAKE_INSTALL_PREFIX
# (file(INSTALL) adds DESTDIR itself). The entry is written first in a temporary folder of this
# install's own, so that two installs from one build tree never write each other's entry.
set(program "${CMAKE_INSTALL_PREFIX}/${KUKU_PROGRAM_DIR}/kuku")
if(program MATCHES " ")
  set(KUKU_EXEC "\"${program}\"")
else()
  set(KUKU_EXEC "${program}")
endif()
execute_process(COMMAND mktemp -d -t kuku-menu-entry.XXXXXXXX
                OUTPUT_VARIABLE entry_folder OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${entry_folder}")
  message(FATAL_ERROR "no temporary folder for the menu entry (mktemp: ${made})")
endif()
configure_file("${KUKU_DESKTOP_ENTRY_IN}" "${entry_folder}/kuku.desktop" @ONLY)
file(INSTALL "${entry_folder}/kuku.desktop"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${KUKU_APPLICATIONS_DIR}")
file(REMOVE_RECURSE "${entry_folder}")
