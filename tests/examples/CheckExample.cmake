# Grades one example circuit: `korvane-cli check CIRCUIT TABLE` must exit with EXIT_CODE.
# With exit code 0 every row must match; with 3 (never settles) every row that settles must
# match and the rest must be reported as not settling. RUNNER (Wine for a Windows build) runs
# the program when it cannot run by itself.
execute_process(COMMAND ${RUNNER} ${CLI} check ${CIRCUIT} ${TABLE}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result STREQUAL EXIT_CODE)
    message(FATAL_ERROR "korvane-cli check exited with ${result}, expected ${EXIT_CODE}")
endif()
if(NOT out MATCHES "([0-9]+) of ([0-9]+) rows match\n$")
    message(FATAL_ERROR "no summary line")
endif()
set(matching ${CMAKE_MATCH_1})
set(rows ${CMAKE_MATCH_2})
if(rows EQUAL 0)
    message(FATAL_ERROR "the expected table has no rows")
endif()
string(REGEX MATCHALL "actual did not settle" unsettled "${out}")
list(LENGTH unsettled unsettled)
math(EXPR graded "${matching} + ${unsettled}")
if(NOT graded EQUAL rows)
    message(FATAL_ERROR "${matching} rows match and ${unsettled} did not settle, of ${rows}")
endif()
if(EXIT_CODE EQUAL 3 AND (unsettled EQUAL 0 OR matching EQUAL 0))
    message(FATAL_ERROR "expected both settling and never-settling rows")
endif()
