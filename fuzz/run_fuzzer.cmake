# Runs a fuzzer for a fixed number of inputs from a fixed seed, starting each
# time from the committed corpus only: new inputs go to a scratch directory
# that is emptied first, crashers to ARTIFACTS.
#   cmake -DFUZZER=... -DCORPUS=... -DSCRATCH=... -DARTIFACTS=... -DRUNS=... -P run_fuzzer.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${ARTIFACTS})
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=8192 -print_final_stats=1
          -artifact_prefix=${ARTIFACTS}/ ${SCRATCH} ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${ARTIFACTS}")
endif()
