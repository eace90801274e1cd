# qzc check on the example workspace and on broken copies of it: the example
# checks clean (status 0, no output); a missing function file is a warning
# naming its block (status 0); a missing cell file is an error naming the cell
# (status 1), in both formats.
function(pruefen name status muster)
  execute_process(COMMAND ${QZC} check ${ARGN} RESULT_VARIABLE ergebnis OUTPUT_VARIABLE aus ERROR_VARIABLE err)
  if(NOT ergebnis EQUAL status OR NOT "${aus}" MATCHES "${muster}")
    message(FATAL_ERROR "${name}: status ${ergebnis} (expected ${status}), output:\n${aus}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(COPY ${EXAMPLE}/ DESTINATION ${WORK})
pruefen("example" 0 "^$" ${WORK}/Beispiel.QZP)
pruefen("example json" 0 "^\\[\n\\]" ${WORK}/Beispiel.QZP --format json)
file(REMOVE ${WORK}/Funktionen/F_NICHT.bas)
pruefen("function file" 0 "^Warnung: Zelle Tor \\(Tor.QZ1\\), Komponente ID3: Die Funktionsdatei .*F_NICHT.bas gibt es nicht.\n$"
        ${WORK}/Beispiel.QZP)
file(REMOVE ${WORK}/Licht.QZ1)
pruefen("cell file" 1 "Fehler: Zelle Licht \\(Licht.QZ1\\): Die Datei .*Licht.QZ1 gibt es nicht."
        ${WORK}/Beispiel.QZP)
pruefen("cell file json" 1 "\"schwere\": \"fehler\"" ${WORK}/Beispiel.QZP --format json)
pruefen("format" 2 "^$" ${WORK}/Beispiel.QZP --format xml)
pruefen("usage" 2 "^$")
