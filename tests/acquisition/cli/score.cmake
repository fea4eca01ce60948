# Runs "tallymere-cli score" on generated sheets as a user would: master and
# student files and folders in, one line per student out.
file(REMOVE_RECURSE ${WORK})
# The sheet maker answers --help with its usage, creating nothing.
execute_process(COMMAND ${MAKE_SHEETS} --help WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: make_score_sheets FOLDER" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/--help)
  message(FATAL_ERROR "make_score_sheets --help gave (${rc}): ${out}")
endif()
execute_process(COMMAND ${MAKE_SHEETS} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "making the sheets failed: ${rc}")
endif()

# "recognise" reads a PDF's pages as scoring would, writing nothing beside it.
execute_process(COMMAND ${CLI} recognise ${WORK}/class.pdf OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX MATCHALL "\n" endings "${out}")
list(LENGTH endings lines)
if(NOT rc EQUAL 0 OR NOT lines EQUAL 118 OR EXISTS ${WORK}/class.TIF OR EXISTS ${WORK}/class001.TIF)
  message(FATAL_ERROR "recognise on a two-page PDF gave (${rc}) ${lines} lines: ${err}")
endif()

execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --master ${WORK}/master.tif
                        ${WORK}/class.pdf ${WORK}/more
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(expected "0042\t9\t10\t90\n1001\t10\t10\t100\n1002\t5\t10\t50\n1003\t7\t10\t70\n")
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "score gave (${rc}):\n${out}\nexpected:\n${expected}\nstderr:\n${err}")
endif()
foreach(made class.TIF class001.TIF class002.TIF more/a.TIF)
  if(NOT EXISTS ${WORK}/${made})
    message(FATAL_ERROR "${made} was not written")
  endif()
endforeach()

# Scores print the same bytes whatever the locale, with the point.
foreach(locale C de_DE.UTF-8)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale}
                          ${CLI} score --form 33004 --questions 10 --points 0.25 --decimals 2
                          --master ${WORK}/master.tif ${WORK}/more
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "0042\t2.25\t2.50\t90.00\n1003\t1.75\t2.50\t70.00\n")
    message(FATAL_ERROR "score under LC_ALL=${locale} gave (${rc}):\n${out}\nstderr:\n${err}")
  endif()
endforeach()

# Points of 2 each, and a folder that stops at a sheet without its right mark.
execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --points 2 --master ${WORK}/master.tif
                        ${WORK}/torn
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "2001\t20\t20\t100\n"
   OR NOT err MATCHES "Cannot Find Right Reference mark. Invalid graphic or bad scan.  Cannot Score Image.")
  message(FATAL_ERROR "a torn sheet gave (${rc}):\n${out}\nstderr:\n${err}")
endif()

# Sheets and pages read on two cores print exactly what one core prints, up
# to the same stop.
foreach(students "${WORK}/class.pdf;${WORK}/more" "${WORK}/torn")
  foreach(jobs 1 2)
    execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --jobs ${jobs} --master ${WORK}/master.tif
                            ${students}
                    OUTPUT_VARIABLE out${jobs} ERROR_VARIABLE err${jobs} RESULT_VARIABLE rc${jobs})
  endforeach()
  if(NOT rc1 STREQUAL rc2 OR NOT out1 STREQUAL out2 OR NOT err1 STREQUAL err2 OR out1 STREQUAL "")
    message(FATAL_ERROR "--jobs 2 gave (${rc2}):\n${out2}${err2}\n--jobs 1 gave (${rc1}):\n${out1}${err1}")
  endif()
endforeach()

# Points and thresholds that are no plain number of zero or more are refused
# by name instead of scoring every student 0 of 0.
foreach(bad "points;abc" "points;-1" "points;nan" "am;inf")
  list(GET bad 0 option)
  list(GET bad 1 value)
  execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --${option} ${value} --master ${WORK}/master.tif
                          ${WORK}/more
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 64 OR NOT out STREQUAL "" OR NOT err MATCHES "--${option}")
    message(FATAL_ERROR "--${option} ${value} gave (${rc}):\n${out}\nstderr:\n${err}")
  endif()
endforeach()

execute_process(COMMAND ${CLI} score --form 33004 --questions 400 --master ${WORK}/master.tif ${WORK}/more
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 64 OR NOT err MATCHES "--questions must be 1 to 330")
  message(FATAL_ERROR "too many questions gave (${rc}): ${err}")
endif()
# --doubts lists the light mark, and the printed lines stay as they are.
execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --master ${WORK}/master.tif ${WORK}/light ${WORK}/more
                OUTPUT_VARIABLE plain ERROR_VARIABLE err RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --master ${WORK}/master.tif
                        --doubts ${WORK}/doubts.tsv ${WORK}/light ${WORK}/more
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT plain STREQUAL "0042\t9\t10\t90\n1003\t7\t10\t70\n1004\t9\t10\t90\n" OR NOT out STREQUAL plain)
  message(FATAL_ERROR "score --doubts gave (${rc}):\n${out}\nwithout:\n${plain}\nstderr:\n${err}")
endif()
# Lines end with CR LF (file(READ) drops the CRs: they are counted in hex).
file(READ ${WORK}/doubts.tsv tsv)
file(READ ${WORK}/doubts.tsv hex HEX)
string(REGEX MATCHALL "0d0a" crlf "${hex}")
list(LENGTH crlf lines)
set(expected "File\tPage\tID\tWhat\tRead\tLikely\tReason\tConfidence\n${WORK}/light/1004.tif\t1\t1004\t3\t-\tC\tlight\t")
string(FIND "${tsv}" "${expected}" at)
string(LENGTH "${expected}0.00\n" whole)
string(LENGTH "${tsv}" length)
if(NOT at EQUAL 0 OR NOT length EQUAL whole OR NOT lines EQUAL 2 OR NOT tsv MATCHES "\t0[.][0-9][0-9]\n$")
  message(FATAL_ERROR "--doubts wrote:\n${tsv}")
endif()
execute_process(COMMAND ${CLI} score --form 33004 --questions 10 --master ${WORK}/master.tif
                        --doubts ${WORK}/no/such/folder.tsv ${WORK}/light
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "--doubts into a missing folder gave (${rc}):\n${out}\nstderr:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
