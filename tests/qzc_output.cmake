# qzc writes only where it may: an output is a regular file (a link to one is
# followed), never one of the run's inputs, and every failed write - onto
# standard output as well - gives a German message and status 1 with nothing
# replaced. A picture export has a size bound; SVG and PDF of a big diagram
# are written. No command prints Qt's runtime-directory warning.
# QZC: the program; EXAMPLE: the example workspace; DATA: tests/data;
# WORK: a scratch directory.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${EXAMPLE}/" DESTINATION "${WORK}/ws")
set(WS "${WORK}/ws")
set(PROJEKT "${WS}/Beispiel.QZP")
unset(ENV{XDG_RUNTIME_DIR})

# Runs a shell command line, with QZC for the program; checks the status and
# that stderr matches 'pattern' (and never holds the runtime-directory warning).
function(run expected_status pattern command_line)
  string(REPLACE "QZC" "\"${QZC}\"" command_line "${command_line}")
  execute_process(COMMAND sh -c "${command_line}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${command_line}\nexited with ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${command_line}\nstderr does not match '${pattern}':\n${err}")
  endif()
  if(err MATCHES "XDG_RUNTIME_DIR|QStandardPaths")
    message(FATAL_ERROR "${command_line}\nprinted Qt's runtime-directory warning:\n${err}")
  endif()
endfunction()

function(expect_same path reference)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${path}" "${reference}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${path} was changed")
  endif()
endfunction()

# 'test' option of the kind: -p FIFO, -c character device, -d directory, -L link.
function(expect_kind path option)
  execute_process(COMMAND sh -c "test ${option} \"${path}\"" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${path} is no longer what it was (test ${option})")
  endif()
endfunction()

set(KEINE "ist keine reguläre Datei")
set(EINGABE "ist dieselbe Datei wie die Eingabe")

# Things in the way that are no regular files. The device has the null
# device's numbers but is our own, made here (possible as root).
execute_process(COMMAND mkfifo "${WORK}/rohr")
execute_process(COMMAND mknod "${WORK}/geraet" c 1 3 RESULT_VARIABLE no_device)
file(MAKE_DIRECTORY "${WORK}/ordner.bas")
foreach(ziel rohr ordner.bas)
  run(1 "${WORK}/${ziel} ${KEINE}" "QZC translate '${PROJEKT}' --output '${WORK}/${ziel}'")
  run(1 "${WORK}/${ziel}.png ${KEINE}|${WORK}/${ziel} ${KEINE}"
      "ln -sf '${WORK}/${ziel}' '${WORK}/${ziel}.png' && QZC export '${WS}/Licht.QZ1' '${WORK}/${ziel}.png'")
endforeach()
expect_kind("${WORK}/rohr" -p)
expect_kind("${WORK}/ordner.bas" -d)
if(no_device EQUAL 0)
  run(1 "${WORK}/geraet ${KEINE}" "QZC translate '${PROJEKT}' --output '${WORK}/geraet'")
  run(1 "${KEINE}" "ln -sf '${WORK}/geraet' '${WORK}/geraet.svg' && QZC export '${WS}/Licht.QZ1' '${WORK}/geraet.svg'")
  expect_kind("${WORK}/geraet" -c)
  expect_kind("${WORK}/geraet.svg" -L)
endif()

# The run's inputs, also through a link or in another spelling.
execute_process(COMMAND ln -s Tor.QZ1 "${WS}/verweis.bas")
foreach(ausgabe_eingabe "Beispiel.QZP:Beispiel.QZP" "./Beispiel.QZ3:Beispiel.QZ3" "Beispiel.QZ4:Beispiel.QZ4"
                        "Licht.QZ1:Licht.QZ1" "_Main.bas:_Main.bas" "verweis.bas:Tor.QZ1"
                        "Parametertypen.txt:Parametertypen.txt" "Bilder/../Hilfen.bas:Hilfen.bas")
  string(REPLACE ":" ";" paar "${ausgabe_eingabe}")
  list(GET paar 0 ausgabe)
  list(GET paar 1 eingabe)
  run(1 "${EINGABE} ${WS}/${eingabe}" "QZC translate '${PROJEKT}' --output '${WS}/${ausgabe}'")
  expect_same("${WS}/${eingabe}" "${EXAMPLE}/${eingabe}")
endforeach()
# Appending standard output to the project would add the program to it.
run(1 "Standardausgabe.*${EINGABE} ${PROJEKT}" "QZC translate '${PROJEKT}' >> '${PROJEKT}'")
expect_same("${PROJEKT}" "${EXAMPLE}/Beispiel.QZP")
# The settings and the types file named on the command line are inputs too.
file(WRITE "${WORK}/verzeichnisse.txt" "${WS}/\r\n${WORK}/verzeichnisse.txt\r\n")
run(1 "${EINGABE} ${WORK}/verzeichnisse.txt" "QZC translate '${PROJEKT}' --settings '${WORK}/verzeichnisse.txt'")
file(COPY "${WS}/Parametertypen.txt" DESTINATION "${WORK}")
run(1 "${EINGABE} ${WORK}/Parametertypen.txt"
    "QZC translate '${PROJEKT}' --types '${WORK}/Parametertypen.txt' --output '${WORK}/Parametertypen.txt'")
expect_same("${WORK}/Parametertypen.txt" "${EXAMPLE}/Parametertypen.txt")
# An export over its own diagram, through a link.
execute_process(COMMAND ln -s Licht.QZ1 "${WS}/licht.png")
run(1 "${EINGABE} ${WS}/Licht.QZ1" "QZC export '${WS}/Licht.QZ1' '${WS}/licht.png'")
expect_same("${WS}/Licht.QZ1" "${EXAMPLE}/Licht.QZ1")
# A link to a regular file is followed and stays.
file(WRITE "${WORK}/ziel.bas" "alt")
execute_process(COMMAND ln -s ziel.bas "${WORK}/ausgabe.bas")
run(0 "" "QZC translate '${PROJEKT}' --output '${WORK}/ausgabe.bas'")
expect_kind("${WORK}/ausgabe.bas" -L)
expect_same("${WORK}/ziel.bas" "${DATA}/beispiel/Beispiel.bas")

# Failed writes onto standard output: a full device of our own, a file-size
# limit, a reader that stopped. Each gives status 1 and says why.
set(VOLL "Die Standardausgabe kann nicht geschrieben werden")
execute_process(COMMAND mknod "${WORK}/voll" c 1 7 RESULT_VARIABLE no_full)
if(no_full EQUAL 0)
  run(1 "${VOLL}: Datenträger voll" "QZC translate '${PROJEKT}' > '${WORK}/voll'")
  run(1 "${VOLL}: Datenträger voll" "QZC dump '${WS}/Licht.QZ1' > '${WORK}/voll'")
  run(1 "${VOLL}: Datenträger voll" "QZC --help > '${WORK}/voll'")
endif()
run(1 "${VOLL}: Dateigrößenbegrenzung überschritten" "ulimit -f 1 && QZC translate '${PROJEKT}' > '${WORK}/grenze.bas'")
# A dump that cannot be written says so, not that the diagram could not be
# read.
run(1 "^${VOLL}: Dateigrößenbegrenzung überschritten\\.\n$"
    "ulimit -f 1 && QZC dump '${WS}/Licht.QZ1' > '${WORK}/grenze.txt'")
run(0 "" "(sleep 1; QZC dump '${WS}/Licht.QZ1' 2> '${WORK}/rohr.err'; echo $? > '${WORK}/rohr.status') | true")
file(READ "${WORK}/rohr.status" status)
file(READ "${WORK}/rohr.err" err)
if(NOT status EQUAL 1 OR NOT err MATCHES "${VOLL}: der Empfänger liest nicht mehr")
  message(FATAL_ERROR "qzc dump into a closed pipe: status ${status}, ${err}")
endif()

# Over the file-size limit an output file fails with the write error and the
# old file stays whole, instead of the process being killed.
file(WRITE "${WORK}/alt.bas" "alt")
file(COPY "${WORK}/alt.bas" DESTINATION "${WORK}/vorher")
run(1 "Schreibfehler in Datei ${WORK}/alt.bas" "ulimit -f 1 && QZC translate '${PROJEKT}' --output '${WORK}/alt.bas'")
run(1 "Schreibfehler in Datei ${WORK}/alt.png"
    "ulimit -f 1 && QZC export '${WS}/Licht.QZ1' '${WORK}/alt.png' --pictures '${WS}/Bilder'")
expect_same("${WORK}/alt.bas" "${WORK}/vorher/alt.bas")

# Big and far diagrams: a picture 60,000 pixels wide is refused with its
# size, its SVG and PDF are written; blocks at ±2·10⁹ are refused in every
# format. Nothing is written by a refusal.
run(1 "ergäbe ein Bild von 60054 × 60074 Pixeln" "QZC export '${DATA}/diagram/weit.QZ1' '${WORK}/weit.png'")
run(0 "" "QZC export '${DATA}/diagram/weit.QZ1' '${WORK}/weit.svg'")
run(0 "" "QZC export '${DATA}/diagram/weit.QZ1' '${WORK}/weit.pdf'")
foreach(endung png svg pdf)
  run(1 "reicht über den zeichenbaren Bereich hinaus" "QZC export '${DATA}/diagram/fern.QZ1' '${WORK}/fern.${endung}'")
  if(EXISTS "${WORK}/fern.${endung}" OR EXISTS "${WORK}/weit.png")
    message(FATAL_ERROR "a refused export wrote a file")
  endif()
endforeach()

# Standard output onto an input is refused for every command, the input
# left as it was.
foreach(eingabe Tor.QZ1 Beispiel.QZ4 Beispiel.QZ3)
  run(1 "Standardausgabe.*${EINGABE} ${WS}/${eingabe}" "QZC dump '${WS}/${eingabe}' >> '${WS}/${eingabe}'")
  expect_same("${WS}/${eingabe}" "${EXAMPLE}/${eingabe}")
endforeach()
foreach(eingabe Beispiel.QZP Licht.QZ1)
  run(1 "Standardausgabe.*${EINGABE} ${WS}/${eingabe}" "QZC check '${PROJEKT}' >> '${WS}/${eingabe}'")
  expect_same("${WS}/${eingabe}" "${EXAMPLE}/${eingabe}")
endforeach()

# The map: never over the output (also when neither exists yet) nor an
# input; "--map -" goes to standard output, and the program then needs a file.
run(1 "Die Karte ${WORK}/\\./beide.bas ist dieselbe Datei wie die Ausgabe"
    "QZC translate '${PROJEKT}' --output '${WORK}/beide.bas' --map '${WORK}/./beide.bas'")
if(EXISTS "${WORK}/beide.bas")
  message(FATAL_ERROR "a refused map wrote ${WORK}/beide.bas")
endif()
run(1 "${EINGABE} ${WS}/Tor.QZ1" "QZC translate '${PROJEKT}' --output '${WORK}/k.bas' --map '${WS}/Tor.QZ1'")
expect_same("${WS}/Tor.QZ1" "${EXAMPLE}/Tor.QZ1")
run(0 "^$" "QZC translate '${PROJEKT}' --output '${WORK}/k.bas' --map - > '${WORK}/k.json'")
file(READ "${WORK}/k.json" karte)
string(JSON ausgabe GET "${karte}" ausgabe)
if(NOT ausgabe STREQUAL "${WORK}/k.bas" OR EXISTS "${WORK}/-")
  message(FATAL_ERROR "--map - wrote the map for '${ausgabe}'")
endif()
expect_same("${WORK}/k.bas" "${DATA}/beispiel/Beispiel.bas")
run(2 "--map - .*--output DATEI" "QZC translate '${PROJEKT}' --map -")
run(1 "Standardausgabe.*${EINGABE} ${WORK}/k.bas" "QZC translate '${PROJEKT}' --output '${WORK}/k.bas' --map - >> '${WORK}/k.bas'")

# A link that points to nothing is no place to write: refused, naming the
# link, and nothing is made where it points.
execute_process(COMMAND ln -s nirgends.bas "${WORK}/haengend.bas")
execute_process(COMMAND ln -s nirgends.png "${WORK}/haengend.png")
run(1 "^${WORK}/haengend.bas zeigt auf eine Datei, die es nicht gibt"
    "QZC translate '${PROJEKT}' --output '${WORK}/haengend.bas'")
run(1 "^${WORK}/haengend.bas zeigt auf eine Datei, die es nicht gibt"
    "QZC translate '${PROJEKT}' --output '${WORK}/k.bas' --map '${WORK}/haengend.bas'")
run(1 "^${WORK}/haengend.png zeigt auf eine Datei, die es nicht gibt"
    "QZC export '${WS}/Licht.QZ1' '${WORK}/haengend.png'")
if(EXISTS "${WORK}/nirgends.bas" OR EXISTS "${WORK}/nirgends.png")
  message(FATAL_ERROR "a write through a dangling link made its target")
endif()
expect_kind("${WORK}/haengend.bas" -L)

# Every command without Qt's runtime-directory warning.
run(0 "" "QZC dump '${WS}/Licht.QZ1'")
run(0 "" "QZC export '${WS}/Licht.QZ1' '${WORK}/licht.pdf' --pictures '${WS}/Bilder' --order")
run(2 "Aufruf" "QZC")
