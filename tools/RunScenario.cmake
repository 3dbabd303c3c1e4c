# Runs one scenario file in a fresh working directory, so that the files a
# scenario writes (saved pictures, dumps) never meet those of an earlier
# run. Called by CTest as
#   cmake -DTOOL=vorlix-scenario -DSCENARIO=FILE -DWORK_DIR=DIR -P RunScenario.cmake
# and fails when vorlix-scenario gives a status other than 0.
foreach(variable TOOL SCENARIO WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunScenario.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${SCENARIO}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vorlix-scenario ${SCENARIO} ended with status ${status}")
endif()
