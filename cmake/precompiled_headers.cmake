# Precompiled headers for the test programs and the Qt targets, where most of
# the compile time goes into parsing the same framework headers again for every
# source file.
#
# kk_gtest_pch(target [HEADER...]): GoogleTest and the standard headers the
# tests use. Without headers of its own, a target reuses one header compiled
# once for all of them; a target whose sources share a heavy fixture names it
# and gets a header of its own with the fixture in it, as does a target whose
# compile flags differ from the shared header's (GCC refuses a header made
# with other macros defined, such as SDL's _REENTRANT).
# kk_qt_pch(target [TEST]): Qt Widgets, compiled once and shared by the Qt
# libraries; with TEST, Qt Widgets and Qt Test, shared by the Qt test programs
# of one folder.
set(KK_GTEST_PCH_HEADERS
    <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <vector>)

# GCC 12 loses track of which code is the standard library's once its headers
# come precompiled, and reports its known false alarms inside std::string
# (bounds of a short string's buffer) as the test's own. Test programs only.
set(KK_PCH_TEST_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)

function(kk_gtest_pch target)
    target_compile_options(${target} PRIVATE ${KK_PCH_TEST_WARNINGS})
    if(ARGN)
        target_precompile_headers(${target} PRIVATE ${KK_GTEST_PCH_HEADERS} ${ARGN})
        return()
    endif()
    if(NOT TARGET kk_gtest_pch)
        add_library(kk_gtest_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_source.cpp)
        target_link_libraries(kk_gtest_pch PRIVATE GTest::gtest)
        target_compile_options(kk_gtest_pch PRIVATE ${KK_PCH_TEST_WARNINGS})
        target_precompile_headers(kk_gtest_pch PRIVATE ${KK_GTEST_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM kk_gtest_pch)
endfunction()

function(kk_qt_pch target)
    set(donor kk_qt_pch)
    set(headers <QtWidgets> <algorithm> <memory> <string> <vector>)
    set(libraries Qt6::Widgets)
    if(ARGN STREQUAL "TEST")
        target_compile_options(${target} PRIVATE ${KK_PCH_TEST_WARNINGS})
        # Qt Test defines the test's build folder: one header per folder.
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        string(MAKE_C_IDENTIFIER "${folder}" folder)
        set(donor kk_qt_test_pch_${folder})
        list(APPEND headers <QtTest>)
        list(APPEND libraries Qt6::Test)
    endif()
    if(NOT TARGET ${donor})
        add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_source.cpp)
        target_link_libraries(${donor} PRIVATE ${libraries})
        target_precompile_headers(${donor} PRIVATE ${headers})
        if(ARGN STREQUAL "TEST")
            target_compile_options(${donor} PRIVATE ${KK_PCH_TEST_WARNINGS})
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
