# Runs "tallymere-cli recognise" on every recogniser sample: a readable one
# must print exactly its .txt, one that must not read exits 2 with the
# message of its .err on stderr. At an answer-mark threshold of 50 % the
# printed question numbers do not read, so the text is the pencil marks.
file(GLOB samples ${SAMPLES}/recog-*.tif)
if(NOT samples)
  message(FATAL_ERROR "no recogniser samples in ${SAMPLES}")
endif()
foreach(tif ${samples})
  get_filename_component(stem ${tif} NAME_WE)
  execute_process(COMMAND ${CLI} recognise --am 50 ${tif} OUTPUT_FILE ${WORK}/${stem}.out
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(EXISTS ${SAMPLES}/${stem}.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${stem}.out ${SAMPLES}/${stem}.txt
                    RESULT_VARIABLE differ)
    if(NOT rc EQUAL 0 OR differ)
      message(FATAL_ERROR "${stem}: exit ${rc}, output differs from ${stem}.txt: ${err}")
    endif()
  else()
    file(READ ${SAMPLES}/${stem}.err expected)
    string(STRIP "${expected}" expected)
    string(FIND "${err}" "${expected}" at)
    if(NOT rc EQUAL 2 OR at EQUAL -1)
      message(FATAL_ERROR "${stem}: exit ${rc}, stderr \"${err}\", expected \"${expected}\"")
    endif()
  endif()
endforeach()
execute_process(COMMAND ${CLI} recognise ${SAMPLES}/no-such-sheet.tif ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "no-such-sheet.tif")
  message(FATAL_ERROR "a missing file gave (${rc}): ${err}")
endif()
