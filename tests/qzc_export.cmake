# qzc export as a whole process: each format gives a file of its kind with
# status 0; an unknown extension, an unreadable diagram and a missing picture
# directory behave as documented; a wrong call exits with 2. A failed export
# leaves the earlier file as it was.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_qzc expected_status)
  execute_process(COMMAND ${QZC} export ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "qzc export ${ARGN} exited with ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_magic path hex)
  file(READ "${path}" head LIMIT 4 HEX)
  if(NOT head STREQUAL hex)
    message(FATAL_ERROR "${path} starts with ${head}, expected ${hex}")
  endif()
endfunction()

# Extensions in any case; pictures from the workspace.
run_qzc(0 "${EXAMPLE}/Licht.QZ1" "${WORK}/licht.png" --pictures "${EXAMPLE}/Bilder")
expect_magic("${WORK}/licht.png" "89504e47")
run_qzc(0 "${EXAMPLE}/Licht.QZ1" "${WORK}/licht.PDF" --order)
expect_magic("${WORK}/licht.PDF" "25504446")
run_qzc(0 "${EXAMPLE}/Licht.QZ1" "${WORK}/licht.svg" --pictures "${WORK}/gibt-es-nicht")
file(READ "${WORK}/licht.svg" svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=")
  message(FATAL_ERROR "licht.svg is no SVG picture")
endif()

# Failures keep the earlier file whole.
file(WRITE "${WORK}/alt.png" "alt")
run_qzc(1 "${WORK}/fehlt.QZ1" "${WORK}/alt.png")
if(NOT last_err MATCHES "fehlt.QZ1 kann nicht geöffnet werden")
  message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
file(WRITE "${WORK}/kaputt.QZ1" "kein Diagramm")
run_qzc(1 "${WORK}/kaputt.QZ1" "${WORK}/alt.png")
if(NOT last_err MATCHES "Ungültiges Stream-Format")
  message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
run_qzc(1 "${EXAMPLE}/Licht.QZ1" "${WORK}/alt.gif")
if(NOT last_err MATCHES "nur als PNG, SVG oder PDF")
  message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
run_qzc(1 "${EXAMPLE}/_Main.bas" "${WORK}/alt.png")
if(NOT last_err MATCHES "keine Programmzelle")
  message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
file(READ "${WORK}/alt.png" alt)
if(NOT alt STREQUAL "alt")
  message(FATAL_ERROR "a failed export changed the earlier file")
endif()
# A directory in the way of the output: nothing written, status 1.
file(MAKE_DIRECTORY "${WORK}/ordner.png")
run_qzc(1 "${EXAMPLE}/Licht.QZ1" "${WORK}/ordner.png")

# Wrong calls.
run_qzc(2 "${EXAMPLE}/Licht.QZ1")
run_qzc(2 "${EXAMPLE}/Licht.QZ1" "${WORK}/a.png" "${WORK}/b.png")
run_qzc(2 "${EXAMPLE}/Licht.QZ1" "${WORK}/a.png" --frobnicate)
