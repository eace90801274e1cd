# Runs QZC with ARGS and checks its exit status and that its output (stdout and
# stderr together) matches the regular expression OUTPUT.
execute_process(COMMAND ${QZC} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "qzc exited with ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "qzc output does not match '${OUTPUT}':\n${out}${err}")
endif()
