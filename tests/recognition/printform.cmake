# Runs "tallymere-cli recognise --print-form" on the print-form samples: a
# printed sheet prints exactly its .txt with the default thresholds, a grey
# image ends with status 2 and the bi-tonal message, and the form's size is
# required and checked.
set(sheet ${SAMPLES}/printform-5907-300dpi)
execute_process(COMMAND ${CLI} recognise --print-form --digits 4 --questions 110 ${sheet}.tif
                OUTPUT_FILE ${WORK}/printform.out ERROR_VARIABLE err RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/printform.out ${sheet}.txt RESULT_VARIABLE differ)
if(NOT rc EQUAL 0 OR differ)
  message(FATAL_ERROR "printed sheet: exit ${rc}, output differs from its .txt: ${err}")
endif()

execute_process(COMMAND ${CLI} recognise --print-form --digits 4 --questions 110 ${SAMPLES}/printform-grey.tif
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL "Invalid file format, must be bi-tonal (Black an White)\n")
  message(FATAL_ERROR "grey image: exit ${rc}, stdout \"${out}\", stderr \"${err}\"")
endif()

execute_process(COMMAND ${CLI} recognise --print-form --digits 4 ${sheet}.tif ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 64 OR NOT err MATCHES "--questions")
  message(FATAL_ERROR "without --questions: exit ${rc}: ${err}")
endif()

# Values the reader cannot use are refused by name, nothing read: digit counts
# the generator never prints, and numbers that are no plain decimal numbers.
foreach(bad "digits;40" "digits;0" "questions;-1" "am;nan" "width;inf" "rm;1,5")
  list(GET bad 0 option)
  list(GET bad 1 value)
  set(args --digits 4 --questions 110 --${option} ${value})
  execute_process(COMMAND ${CLI} recognise --print-form ${args} ${sheet}.tif
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 64 OR NOT out STREQUAL "" OR NOT err MATCHES "--${option}")
    message(FATAL_ERROR "--${option} ${value}: exit ${rc}, stdout \"${out}\": ${err}")
  endif()
endforeach()
