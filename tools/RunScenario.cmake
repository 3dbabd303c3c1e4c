# Runs one scenario file in a fresh working directory, so that the files a
# scenario writes (saved pictures, dumps) never meet those of an earlier
# run. Called by CTest as
#   cmake -DTOOL=vorlix-scenario -DSCENARIO=FILE -DWORK_DIR=DIR [-DTOOL_ARGS=ARGS] [-DSTATUS=N]
#         -P RunScenario.cmake
# and fails when vorlix-scenario gives a status other than STATUS (0 unless
# given). TOOL_ARGS, a list, goes before the file (--view runs the scenario
# with the view).
foreach(variable TOOL SCENARIO WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunScenario.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
execute_process(COMMAND "${TOOL}" ${TOOL_ARGS} "${SCENARIO}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "vorlix-scenario ${TOOL_ARGS} ${SCENARIO} ended with status ${status}, not ${STATUS}")
endif()
