# Runs "tallymere-cli decode" on a sheet's rows and compares with the expected text;
# a missing file must fail with a message.
execute_process(COMMAND ${CLI} decode --digits 4 ${DIR}/rows-1709.txt
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${DIR}/rows-1709.expected expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "decode gave (${rc}):\n${out}\nexpected:\n${expected}")
endif()
execute_process(COMMAND ${CLI} decode --digits 4 ${DIR}/no-such-file.txt
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "cannot open")
  message(FATAL_ERROR "a missing file gave (${rc}): ${err}")
endif()
