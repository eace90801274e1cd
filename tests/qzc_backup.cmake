# qzc backup and qzc restore as whole processes, on a work and a picture
# directory below WORK with the settings in WORK/verzeichnisse.txt.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/arbeit" "${WORK}/bilder" "${WORK}/sicher" "${WORK}/draussen")
set(SETTINGS "${WORK}/verzeichnisse.txt")

# Twelve CR LF lines as the editor writes them.
function(write_settings path backupzahl)
  set(text "")
  foreach(line "${WORK}/arbeit/" "${WORK}/arbeit/aus.bas" "" "" "${WORK}/bilder/" "" "" "" FALSE FALSE
               "${backupzahl}" "${WORK}/sicher")
    string(APPEND text "${line}\r\n")
  endforeach()
  file(WRITE "${path}" "${text}")
endfunction()

# Runs qzc with the arguments and checks its status; out and err are set for
# the caller.
function(run_qzc expected_status)
  execute_process(COMMAND ${QZC} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "qzc ${ARGN} exited with ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "'${regex}' not found in:\n${text}")
  endif()
endfunction()

function(expect_content path expected)
  if(IS_SYMLINK "${path}")
    message(FATAL_ERROR "${path} is a link")
  endif()
  file(READ "${path}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${path} holds '${actual}', expected '${expected}'")
  endif()
endfunction()

function(expect_pipe path)
  execute_process(COMMAND test -p "${path}" RESULT_VARIABLE not_a_pipe)
  if(NOT not_a_pipe EQUAL 0)
    message(FATAL_ERROR "${path} is no longer a pipe")
  endif()
endfunction()

write_settings("${SETTINGS}" 2)

# Wrong calls.
run_qzc(2 backup überzählig --settings "${SETTINGS}")
run_qzc(2 backup --unbekannt)
run_qzc(2 restore --yes --settings "${SETTINGS}")
expect_match("${err}" "Aufruf: qzc restore N --yes")
run_qzc(2 restore null --yes --settings "${SETTINGS}")
expect_match("${err}" "'null' ist keine Backupnummer")
run_qzc(1 backup --settings "${WORK}/fehlt.txt")
expect_match("${err}" "Die Einstellungsdatei .*fehlt.txt gibt es nicht")

# A link in the work directory to a file outside: the backup holds its
# content, the restore replaces the link by a plain file and leaves the
# outside file alone.
file(WRITE "${WORK}/arbeit/a.bas" "a")
file(WRITE "${WORK}/bilder/b.bmp" "b")
file(WRITE "${WORK}/draussen/y.txt" "draußen")
file(CREATE_LINK "${WORK}/draussen/y.txt" "${WORK}/arbeit/x.bas" SYMBOLIC)
run_qzc(0 backup --settings "${SETTINGS}")
expect_match("${out}" "Das Backup .*/sicher/Backup1 wurde angelegt")
file(WRITE "${WORK}/draussen/y.txt" "draußen geändert")
run_qzc(1 restore 1 --settings "${SETTINGS}")
expect_match("${out}" "Ersetzt werden:\n.*/arbeit/x.bas")
expect_match("${err}" "erst mit --yes")
if(NOT IS_SYMLINK "${WORK}/arbeit/x.bas")
  message(FATAL_ERROR "restore without --yes changed the work directory")
endif()
run_qzc(1 restore 7 --yes --settings "${SETTINGS}")
expect_match("${err}" "Das Backup .*Backup7 gibt es nicht")
run_qzc(0 restore 1 --yes --settings "${SETTINGS}")
expect_match("${out}" "Das Backup .*Backup1 wurde wiederhergestellt")
expect_content("${WORK}/draussen/y.txt" "draußen geändert")
expect_content("${WORK}/arbeit/x.bas" "draußen")

# Backupzahl 2 with two complete backups; then a file cannot be read (a pipe
# took its place): the backup fails naming it, both complete backups are
# still there, and restoring the incomplete one keeps the pipe.
file(WRITE "${WORK}/arbeit/c.bas" "c")
run_qzc(0 backup --settings "${SETTINGS}")
file(REMOVE "${WORK}/arbeit/c.bas")
execute_process(COMMAND mkfifo "${WORK}/arbeit/c.bas" RESULT_VARIABLE mkfifo_status)
if(NOT mkfifo_status EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
run_qzc(1 backup --settings "${SETTINGS}")
expect_match("${err}" "Backup1 ist unvollständig.*ausgelassen:\n.*/arbeit/c.bas")
expect_content("${WORK}/sicher/Backup2/Arbeit/c.bas" "c")
expect_content("${WORK}/sicher/Backup3/Arbeit/a.bas" "a")
run_qzc(0 restore 1 --yes --settings "${SETTINGS}")
expect_match("${out}" "ihre aktuelle Fassung bleibt erhalten:\n.*/arbeit/c.bas")
expect_pipe("${WORK}/arbeit/c.bas")
file(REMOVE "${WORK}/arbeit/c.bas")

# A file that does not fit under a file-size limit: qzc names it with the
# system's message, and the complete backups stay as they were (with
# Backupzahl 0 the only one too).
foreach(backupzahl 2 0)
  write_settings("${SETTINGS}" ${backupzahl})
  run_qzc(0 backup --settings "${SETTINGS}")
  file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE "${WORK}/sicher" "${WORK}/sicher/*")
  file(READ "${WORK}/sicher/Backup1/Arbeit/a.bas" newest_before)
  string(REPEAT "0123456789abcdef" 4096 big)
  file(WRITE "${WORK}/bilder/gross.bmp" "${big}")
  execute_process(COMMAND sh -c "ulimit -f 16 && LC_ALL=C exec \"$0\" \"$@\"" ${QZC} backup --settings "${SETTINGS}"
                  RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "qzc backup beyond the file-size limit exited with ${status}\n${err}")
  endif()
  expect_match("${err}" "Die Datei .*/bilder/gross.bmp kann nicht ins Backup geschrieben werden: File too large")
  file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE "${WORK}/sicher" "${WORK}/sicher/*")
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "the failed backup changed the backups:\n${before}\n${after}")
  endif()
  expect_content("${WORK}/sicher/Backup1/Arbeit/a.bas" "${newest_before}")
  file(REMOVE "${WORK}/bilder/gross.bmp")
endforeach()
write_settings("${SETTINGS}" 2)

# Four backups at once: each waits for the one before, and the backup
# directory ends with three complete backups and nothing else.
execute_process(COMMAND sh -c "p=; for i in 1 2 3 4; do \"$0\" backup --settings \"$1\" >/dev/null & p=\"$p $!\"; \
done; status=0; for q in $p; do wait $q || status=1; done; exit $status" ${QZC} "${SETTINGS}"
                RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "four backups at once did not all succeed (${status})\n${err}")
endif()
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${WORK}/sicher" "${WORK}/sicher/*" "${WORK}/sicher/.*")
list(SORT entries)
if(NOT entries STREQUAL "Backup1;Backup2;Backup3")
  message(FATAL_ERROR "after four backups at once the backup directory holds: ${entries}")
endif()

# The largest Backupzahl ends as quickly as a small one and keeps the backups.
write_settings("${SETTINGS}" 2147483647)
string(TIMESTAMP start "%s")
run_qzc(0 backup --settings "${SETTINGS}")
string(TIMESTAMP end "%s")
math(EXPR seconds "${end} - ${start}")
if(seconds GREATER 10)
  message(FATAL_ERROR "qzc backup with Backupzahl 2147483647 took ${seconds} s")
endif()
foreach(k 1 2 3 4)
  if(NOT IS_DIRECTORY "${WORK}/sicher/Backup${k}/Arbeit")
    message(FATAL_ERROR "Backup${k} is missing")
  endif()
endforeach()

# Without --settings: the settings the editor reads, here those in the user's
# data directory (none lies beside qzc in the build tree).
set(ENV{XDG_DATA_HOME} "${WORK}/daten")
write_settings("${WORK}/daten/qzedit/verzeichnisse.txt" 0)
file(WRITE "${WORK}/arbeit/a.bas" "ohne Angabe")
run_qzc(0 backup)
expect_content("${WORK}/sicher/Backup1/Arbeit/a.bas" "ohne Angabe")
