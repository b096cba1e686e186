# Run by `cmake --install` (and so by cpack): writes the menu entry with the
# folders of this installation, which are known only now, since an install (or a
# package) may use another prefix than the one configured.
#
# Set by the caller: KINTORA_ENTRY_IN, KINTORA_ENTRY_OUT, KINTORA_APP_ID,
# KINTORA_BINDIR and KINTORA_DATADIR (as GNUInstallDirs gives them, relative to
# the prefix or absolute).

foreach(dir KINTORA_BINDIR KINTORA_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

# The program reads its tables and clip from its working directory: the entry
# starts it in the installed data folder.
set(KINTORA_DATA_PATH "${KINTORA_DATADIR}/kintora")
set(KINTORA_EXEC "${KINTORA_BINDIR}/kintora")

# Exec is split like a command line: a path with a reserved character is quoted,
# with \ " ` and $ escaped inside the quotes. Both keys are strings, in which a
# backslash is written twice.
if(KINTORA_EXEC MATCHES "[][ \t\n\"'\\><~|&;$*?#()`]")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" KINTORA_EXEC "${KINTORA_EXEC}")
  endforeach()
  set(KINTORA_EXEC "\"${KINTORA_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" KINTORA_EXEC "${KINTORA_EXEC}")
string(REPLACE "\\" "\\\\" KINTORA_DATA_PATH "${KINTORA_DATA_PATH}")

configure_file("${KINTORA_ENTRY_IN}" "${KINTORA_ENTRY_OUT}" @ONLY)
file(INSTALL "${KINTORA_ENTRY_OUT}" DESTINATION "${KINTORA_DATADIR}/applications")
