# Runs PROGRAM with no display in its environment (no DISPLAY, no
# WAYLAND_DISPLAY, no QT_QPA_PLATFORM) and fails unless it ends with status 1
# and the plain message NAME: "no display could be opened ..." on standard
# error, where Qt alone would abort and tell the player to reinstall it.
#   cmake -DPROGRAM=<path> -DNAME=<name> -P expect_no_display.cmake
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
set(expected "${NAME}: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)\n")
if(NOT status STREQUAL "1" OR NOT err STREQUAL expected)
    message(FATAL_ERROR "status ${status}, standard error:\n${err}\nexpected status 1 and:\n${expected}")
endif()
