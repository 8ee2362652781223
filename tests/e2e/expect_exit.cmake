# Runs COMMAND (a ;-list) and passes when it exits with EXIT_CODE and its stderr
# matches STDERR_REGEX.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}; stderr: ${err}")
endif()
if(NOT err MATCHES "${STDERR_REGEX}")
  message(FATAL_ERROR "stderr does not match '${STDERR_REGEX}': ${err}")
endif()
