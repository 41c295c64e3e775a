# Runs PROGRAM with the arguments in ARGS (a ;-list) and fails unless it exits with STATUS and, when
# MESSAGE is given, its error output contains MESSAGE.
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}: ${errors}")
endif()
if(DEFINED MESSAGE AND NOT errors MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the message lacks '${MESSAGE}': ${errors}")
endif()
