# qzc's command line: every wrong call gets a German reason and the command's
# usage line with status 2 (an unknown option or command, a missing or unwanted
# value, an option given twice, a word too many); words from the command line
# and names from files are shown cut to a readable length with control
# characters escaped.
# QZC: the program; EXAMPLE: the example workspace; WORK: a scratch directory.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${EXAMPLE}/" DESTINATION "${WORK}/ws")
set(PROJEKT "${WORK}/ws/Beispiel.QZP")
set(LICHT "${WORK}/ws/Licht.QZ1")

# Runs qzc with the arguments after 'pattern'; checks the status and that
# stderr matches 'pattern' and is at most 'hoechstens' bytes long.
function(aufruf expected_status hoechstens pattern)
  execute_process(COMMAND ${QZC} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(LENGTH "${err}" laenge)
  if(NOT status EQUAL expected_status OR NOT err MATCHES "${pattern}" OR laenge GREATER hoechstens)
    string(SUBSTRING "${err}" 0 2000 anfang)
    message(FATAL_ERROR "qzc ${ARGV3} ${ARGV4}: status ${status} (expected ${expected_status}), "
                        "${laenge} bytes on stderr, expected '${pattern}':\n${anfang}")
  endif()
endfunction()

set(OPTION "Unbekannte Option")
aufruf(2 500 "^${OPTION} »--bogus«\\.\nAufruf: qzc translate PROJEKT" translate "${PROJEKT}" --bogus)
aufruf(2 500 "^${OPTION} »-bogus«\\.\nAufruf: qzc check PROJEKT" check "${PROJEKT}" -bogus=3)
aufruf(2 500 "^${OPTION} »--help«\\.\nAufruf: qzc export " export "${LICHT}" a.png --help)
aufruf(2 500 "^${OPTION} »--bogus«\\.\nAufruf: qzc backup" backup --bogus)
aufruf(2 500 "^${OPTION} »--bogus«\\.\nAufruf: qzc restore" restore 1 --bogus)
aufruf(2 500 "^${OPTION} »--bogus«\\.\nAufruf: qzc dump DATEI" dump --bogus)
aufruf(2 500 "^${OPTION} »--bogus«\\.\nAufruf: qzc simulate PROJEKT" simulate "${PROJEKT}" --bogus)
aufruf(2 5000 "^Unbekannter Befehl »frobnicate«\\.\nAufruf: qzc BEFEHL" frobnicate)
aufruf(2 500 "^Nach »--zoom« fehlt der Wert\\.\nAufruf: qzc export" export "${LICHT}" a.png --zoom)
aufruf(2 500 "^»--order« nimmt keinen Wert\\.\nAufruf: qzc export" export "${LICHT}" a.png --order=1)
aufruf(2 500 "^Überzähliges Argument »b\\.QZP«\\.\nAufruf: qzc translate" translate "${PROJEKT}" b.QZP)
aufruf(2 500 "^Es fehlen Argumente\\.\nAufruf: qzc export" export "${LICHT}")
aufruf(2 500 "^Unbekanntes Format »xml«\\.\nAufruf: qzc check" check "${PROJEKT}" --format xml)
# Given twice, an option is an error, not "the last one wins".
aufruf(2 500 "^Die Option »--output« ist mehr als einmal angegeben\\.\nAufruf: qzc translate"
       translate "${PROJEKT}" --output a.bas --output b.bas)
aufruf(2 500 "^Die Option »--order« ist mehr als einmal angegeben\\." export "${LICHT}" a.png --order -order)
aufruf(2 500 "^Die Option »--settings« ist mehr als einmal angegeben\\." backup --settings a --settings=b)
aufruf(2 500 "^Die Option »--cycles« ist mehr als einmal angegeben\\." simulate "${PROJEKT}" --cycles 1 --cycles 2)
if(EXISTS "${WORK}/a.bas" OR EXISTS "${WORK}/b.bas" OR EXISTS "${WORK}/a.png")
  message(FATAL_ERROR "a wrong call wrote a file")
endif()

# A word of 100,000 characters is cut; a control character is escaped.
string(REPEAT "x" 100000 lang)
aufruf(2 500 "^${OPTION} »--xxxxxxxx[x]*… \\(100002 Zeichen\\)«" check "${PROJEKT}" "--${lang}")
string(ASCII 1 eins)
string(ASCII 27 escape)
aufruf(2 500 "^${OPTION} »--a\\\\x01b\\\\x1bc«" check "${PROJEKT}" "--a${eins}b${escape}c")

# A cell named with a NUL and a million characters, whose file is missing:
# the message names it escaped and cut, in the form of the project check.
execute_process(COMMAND sh -c "{ printf 'Beschreibung\\r\\nWeg.QZ1\\r\\nN\\000'; head -c 1000000 /dev/zero | tr '\\000' y; printf '\\r\\n'; } > '${WORK}/ws/Lang.QZP'")
aufruf(1 600 "^Zelle N\\\\0yyyy[y]*… \\(1000002 Zeichen\\) \\(Weg\\.QZ1\\): Die Datei .*Weg\\.QZ1 gibt es nicht\\.\n$"
       translate "${WORK}/ws/Lang.QZP" --output "${WORK}/lang.bas")
