# qzc check on the example workspace and on broken copies of it: the example
# checks clean (status 0, no output); a missing function file is a warning
# naming its block (status 0); a missing cell file is an error naming the cell
# (status 1), in both formats; a cell file of no known kind and a cut entry
# file are warnings.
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
# Warnings (status 0): a cell whose file is neither a diagram nor a BASIC text
# adds nothing; an entry file cut inside a record loses that entry.
file(COPY ${EXAMPLE}/ DESTINATION ${WORK}/warn)
file(APPEND ${WORK}/warn/Beispiel.QZP "Notiz\r\nNotiz.txt\r\nNotiz\r\n")
file(APPEND ${WORK}/warn/Beispiel.QZ4 "0123456789")
pruefen("warnings" 0
        "^Warnung: Zelle Notiz \\(Notiz.txt\\): Die Datei Notiz.txt ist weder ein Diagramm \\(.QZ1\\) noch ein BASIC-Text \\(.bas\\); die Zelle fügt der Übersetzung nichts hinzu.\nWarnung: Datei .*Beispiel.QZ4: unvollständiger Menüeintrag am Dateiende \\(10 Bytes statt 464\\); dieser Eintrag fehlt im Menü.\n$"
        ${WORK}/warn/Beispiel.QZP)
pruefen("usage" 2 "^$")
