# Launches of the game over one data folder, one script each: by default the buy that is cut
# short, the relaunch that delivers it, and one more that must find nothing; RUNS names others
# (comma-separated).
if(RUNS)
  string(REPLACE "," ";" RUNS "${RUNS}")
else()
  set(RUNS buy relaunch again)
endif()
file(REMOVE_RECURSE ${DATA})
foreach(run ${RUNS})
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA} --script ${SCRIPTS}/${run}.txt
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "relaunch: ${run}.txt ended with ${result}\n${out}\n${err}")
  endif()
endforeach()
