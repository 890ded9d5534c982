# kk_gtest_add_suites(target [ENVIRONMENT var=value...]): one ctest entry per
# test suite of a GoogleTest program, named "Suite.*" and running
# `target --gtest_filter=Suite.*`, for programs whose suites share costly
# set-up (a window, loaded GL objects) that one process per test would redo.
# GoogleTest still names each failing test in the entry's output.
#
# The suites are listed after each link, as gtest_discover_tests lists tests:
# this file, run as a script, writes them one per line.

if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing
                    RESULT_VARIABLE result TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${program} --gtest_list_tests failed: ${result}\n${listing}")
    endif()
    # Suite lines start in the first column and end in "." (a parameterised
    # suite adds a comment after it); the tests below them are indented.
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ ]+)\\.( .*)?$")
            string(APPEND suites "${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    file(WRITE "${out}" "${suites}")
    return()
endif()

set(KK_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kk_gtest_add_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_ctest.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D program=$<TARGET_FILE:${target}> -D out=${list_file}
                -P ${KK_GTEST_SUITES_SCRIPT}
        BYPRODUCTS ${list_file}
        VERBATIM)
    file(GENERATE OUTPUT ${ctest_file} CONTENT "\
if(EXISTS [==[${list_file}]==])
    file(STRINGS [==[${list_file}]==] suites)
    foreach(suite IN LISTS suites)
        add_test(\"\${suite}.*\" [==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${suite}.*\")
        set_tests_properties(\"\${suite}.*\" PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
    endforeach()
else()
    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
