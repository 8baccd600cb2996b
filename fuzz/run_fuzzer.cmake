# Runs one harness: first every kept regression input, then a bounded fuzzing
# run over a working corpus that starts from the seeds. libFuzzer runs every
# input of the corpus before its time starts to count, so the short runs start
# from the seeds alone each time; the long runs keep what they found.
if(NOT KEEP_CORPUS)
  file(REMOVE_RECURSE ${CORPUS})
endif()
file(MAKE_DIRECTORY ${CORPUS})
if(EXISTS ${REGRESSIONS})
  file(GLOB inputs ${REGRESSIONS}/*)
  if(inputs)
    execute_process(COMMAND ${FUZZER} ${inputs} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${FUZZER} fails on a kept regression input")
    endif()
  endif()
endif()
# A harness may have a dictionary of the words its inputs are made of.
set(options)
if(EXISTS ${DICTIONARY})
  list(APPEND options -dict=${DICTIONARY})
endif()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 ${options} ${CORPUS} ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a failing input (see the crash- file above)")
endif()
