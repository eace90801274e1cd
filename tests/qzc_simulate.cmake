# qzc simulate on copies of the example workspace: rows of a run in text, csv
# and json; a scenario that holds (status 0), one whose erwarte fails (1, the
# line and the values named), a malformed one (2, its line named); the
# program's errors with their line and origin (1); wrong calls (2).
function(simulieren name status muster)
  execute_process(COMMAND ${QZC} simulate ${ARGN} RESULT_VARIABLE ergebnis OUTPUT_VARIABLE aus ERROR_VARIABLE err)
  if(NOT ergebnis EQUAL status OR NOT "${aus}${err}" MATCHES "${muster}")
    message(FATAL_ERROR "${name}: status ${ergebnis} (expected ${status}), output:\n${aus}${err}")
  endif()
  set(ausgabe "${aus}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(COPY ${EXAMPLE}/ DESTINATION ${WORK})
set(P ${WORK}/Beispiel.QZP)

simulieren("rows" 0 "^Durchlauf 1, 101 ms: Portc.1 = 1, Takt = 1\nDurchlauf 2, 202 ms: Portc.1 = 1, Takt = 2\n$"
           ${P} --cycles 2 --trace "Portc.1, Takt")
simulieren("csv" 0 "^Durchlauf,Zeit_ms,Portc.0,Anzeige\\(1\\),\"Mid\\(Anzeige\\(2\\), 1, 4\\)\"\n1,101,0,Tor             ,Eins\n2,202,0,"
           ${P} --cycles 3 --trace Portc.0 --trace "Anzeige(1),Mid(Anzeige(2), 1, 4)" --format csv)
simulieren("json" 0 "^\\[" ${P} --cycles 3 --trace "Takt,Anzeige(2)" --format json)
string(JSON zeilen LENGTH "${ausgabe}")
string(JSON zeit GET "${ausgabe}" 2 zeit_ms)
string(JSON takt GET "${ausgabe}" 2 werte Takt)
string(JSON anzeige GET "${ausgabe}" 0 werte "Anzeige(2)")
if(NOT zeilen EQUAL 3 OR NOT zeit EQUAL 303 OR NOT takt EQUAL 3 OR NOT anzeige STREQUAL "Einstellungen   ")
  message(FATAL_ERROR "json rows: ${ausgabe}")
endif()
simulieren("json without rows" 0 "^\\[\\]\n$" ${P} --cycles 0 --format json)

# Scenarios.
file(WRITE ${WORK}/gut.szenario "laufe 2\nerwarte Takt = 2 ' zwei Runden\nzeige Takt, Anzeige(1)\n")
simulieren("holds" 0 "Szenario Zeile 3: Takt = 2, Anzeige\\(1\\) = \"Tor             \"" ${P} --script ${WORK}/gut.szenario)
file(WRITE ${WORK}/falsch.szenario "laufe 1\n\nerwarte Portc.0 = 1\nerwarte Takt > 5 And Anzeige(1) = \"Tor\"\nlaufe 1\nerwarte Takt = 2\n")
simulieren("fails" 1 "Szenario Zeile 3: erwarte Portc.0 = 1 gilt nicht \\(Portc.0 = 0\\)\nSzenario Zeile 4: erwarte Takt > 5 And Anzeige\\(1\\) = \"Tor\" gilt nicht \\(Takt = 1, Anzeige\\(1\\) = \"Tor             \"\\)\n2 Erwartung"
           ${P} --script ${WORK}/falsch.szenario)
file(WRITE ${WORK}/kaputt.szenario "laufe 1\nwarte 5 Minuten\n")
simulieren("malformed" 2 "Szenario Zeile 2: warte braucht eine Zeit in ms oder s" ${P} --script ${WORK}/kaputt.szenario)
file(WRITE ${WORK}/unbekannt.szenario "laufe 1\nerwarte Gibtsnicht = 1\n")
simulieren("unknown name" 2 "Szenario Zeile 2: Gibtsnicht = 1: " ${P} --script ${WORK}/unbekannt.szenario)
simulieren("missing scenario" 2 "fehlt.szenario" ${P} --script ${WORK}/fehlt.szenario)
file(WRITE ${WORK}/trace.szenario "laufe 2\ntaste Plus\n")
simulieren("scenario rows" 0 "^Durchlauf,Zeit_ms,Anzeige\\(1\\)\n1,101,Tor             \n2,202,Tor             \n3,303,Treppenlicht    \n4,404,Treppenlicht    \n$"
           ${P} --script ${WORK}/trace.szenario --trace "Anzeige(1)" --format csv)

# The simulation settings beside the project: a bad line is named.
file(WRITE ${WORK}/Beispiel.simulation "Durchlaufzeit = 9 ms\nTaste Enter = Pind.1\n")
simulieren("settings" 2 "Beispiel.simulation Zeile 2: Unbekannte Einstellung »Taste Enter«" ${P})
file(WRITE ${WORK}/Beispiel.simulation "Durchlaufzeit = 9 ms\n")
simulieren("settings read" 0 "^Durchlauf 1, 109 ms\n$" ${P})
file(COPY ${EXAMPLE}/Beispiel.simulation DESTINATION ${WORK})

# The program's errors: at compile time and at run time, with line and origin.
# Hilfen.bas is the last cell: it counts and closes the main loop.
file(READ ${WORK}/Hilfen.bas hilfen)
file(WRITE ${WORK}/Hilfen.bas "Takt = Takt + 1\r\nFrobniziere 3\r\nWaitms 100\r\nLoop\r\n")
simulieren("compile error" 1 "Zeile [0-9]+: Unbekannte Anweisung »Frobniziere«.*Hilfen" ${P})
file(WRITE ${WORK}/Hilfen.bas "Takt = Takt + 1\r\nIf Takt = 3 Then Takt = Takt / (Takt - 3)\r\nWaitms 100\r\nLoop\r\n")
simulieren("run-time error" 1 "Durchlauf 2, 202 ms\n.*Zeile [0-9]+: .*Hilfen" ${P} --cycles 5)
file(WRITE ${WORK}/Hilfen.bas "${hilfen}")

# Wrong calls.
simulieren("format" 2 "Unbekanntes Format »xml«" ${P} --format xml)
simulieren("cycles" 2 "--cycles braucht" ${P} --cycles viele)
simulieren("cycles and script" 2 "schließen einander aus" ${P} --cycles 2 --script ${WORK}/gut.szenario)
simulieren("trace" 2 "--trace »Gibtsnicht«" ${P} --trace Gibtsnicht)
simulieren("usage" 2 "qzc simulate PROJEKT")
