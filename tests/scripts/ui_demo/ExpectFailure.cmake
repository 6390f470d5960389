# Runs PROGRAM headless on SCRIPT and passes only if it exits 1 with EXPECTED in its error output.
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT}
                RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${code}\n${errors}")
endif()
string(FIND "${errors}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECTED}\" in the error output, got:\n${errors}")
endif()
