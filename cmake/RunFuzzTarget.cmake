# Runs one libFuzzer target from its checked-in seeds: cmake -DFUZZER=... -DWORK=... -DSEEDS=...
# -DOPTIONS="a;b" -P RunFuzzTarget.cmake. libFuzzer writes the inputs it finds into the first
# corpus folder it is given, so that is WORK, emptied first; the seeds (none when SEEDS is
# empty) are only read.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${FUZZER}" ${OPTIONS} "${WORK}" ${SEEDS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${result}")
endif()
