# Three launches of the game over one data folder: the buy that is cut short, the relaunch that
# delivers it, and one more that must find nothing.
file(REMOVE_RECURSE ${DATA})
foreach(run buy relaunch again)
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA} --script ${SCRIPTS}/${run}.txt
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "relaunch: ${run}.txt ended with ${result}\n${out}\n${err}")
  endif()
endforeach()
