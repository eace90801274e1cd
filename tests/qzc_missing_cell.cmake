# A project whose second cell names a file that does not exist: qzc exits with
# 1, names the cell and the file on stderr as qzc check does, and leaves the
# earlier output file unchanged.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/_Main.bas" "Rem\r\n")
file(WRITE "${WORK}/Fehlt.QZP" "Main\r\n_Main.bas\r\nMain\r\nWeg\r\nWeg.QZ1\r\nWeg\r\n")
file(WRITE "${WORK}/aus.bas" "alt\r\n")
file(WRITE "${WORK}/alt.ref" "alt\r\n")
execute_process(COMMAND ${QZC} translate "${WORK}/Fehlt.QZP" --output "${WORK}/aus.bas"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "qzc exited with ${status}, expected 1\n${out}${err}")
endif()
if(NOT err MATCHES "\nZelle Weg \\(Weg.QZ1\\): Die Datei ${WORK}/Weg.QZ1 gibt es nicht\\.\n$")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/aus.bas" "${WORK}/alt.ref" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the earlier output file changed")
endif()
# qzc check names the cell the same way: its finding is the same text.
string(REGEX MATCH "Zelle Weg[^\n]*\n" meldung "${err}")
execute_process(COMMAND ${QZC} check "${WORK}/Fehlt.QZP" RESULT_VARIABLE status OUTPUT_VARIABLE befunde
                ERROR_QUIET)
if(NOT status EQUAL 1 OR NOT befunde STREQUAL "Fehler: ${meldung}")
  message(FATAL_ERROR "qzc check says '${befunde}' where qzc translate says '${meldung}'")
endif()
