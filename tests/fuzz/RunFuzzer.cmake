# Runs a libFuzzer target for a fixed number of inputs from a fixed seed,
# starting from the committed corpus without writing into it:
#   cmake -D FUZZER=... -D WORK_DIR=... -D CORPUS_DIR=... -D DICTIONARY=... -D RUNS=... -P RunFuzzer.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/new")

execute_process(
    COMMAND "${FUZZER}"
        -runs=${RUNS} -seed=1 -timeout=1 -rss_limit_mb=4096 -max_len=8192
        -dict=${DICTIONARY}
        -artifact_prefix=${WORK_DIR}/
        "${WORK_DIR}/new" "${CORPUS_DIR}"
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${WORK_DIR}")
endif()
