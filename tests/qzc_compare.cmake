# Runs QZC with ARGS, which write the file OUT, expects exit status 0 and
# compares OUT byte for byte with EXPECTED.
file(REMOVE "${OUT}")
execute_process(COMMAND ${QZC} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qzc exited with ${status}\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED}")
endif()
