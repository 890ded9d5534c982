# The Debian package. `cpack -G DEB` in a build folder gives
# kostkarka_<version>_<arch>.deb, holding exactly what `cmake --install` puts
# under /usr, plus the package's own documents: the machine-readable copyright
# file and the changelog. Dependencies come from dpkg-shlibdeps, which reads the
# libraries the programs really link; the description is the metainfo's, so
# the package manager and the software centre tell the same story.
# scripts/package builds a Release tree and runs this.

set(KK_PACKAGE_MAINTAINER "Kostkarka Team")
set(kk_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kostkarka)

# The release date as the changelog writes it, "Tue, 15 Dec 2026 00:00:00 +0000"
# (the weekday by Sakamoto's method).
function(kk_rfc2822_date iso out)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "KK_RELEASE_DATE must read YYYY-MM-DD, not ${iso}")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    set(names Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    list(GET months ${index} month_name)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    list(GET names ${weekday} weekday_name)
    set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes `template` with the project's values into packaging/ of the build and
# compresses it as Debian wants documents: best compression, no name or time
# stamp inside, so the package is the same from build to build.
function(kk_compressed_document template name out)
    set(plain ${CMAKE_BINARY_DIR}/packaging/${name})
    configure_file(${template} ${plain} @ONLY)
    execute_process(COMMAND gzip -9nc ${plain} OUTPUT_FILE ${plain}.gz RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${plain}")
    endif()
    set(${out} ${plain}.gz PARENT_SCOPE)
endfunction()

kk_rfc2822_date(${KK_RELEASE_DATE} KK_RELEASE_DATE_RFC2822)
kk_compressed_document(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog changelog)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog} DESTINATION ${kk_doc_dir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kostkarka)
foreach(program ${KK_PROGRAMS})
    if(TARGET ${program})
        kk_compressed_document(${CMAKE_CURRENT_LIST_DIR}/man/${program}.6 ${program}.6 page)
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
endforeach()

# The description: the metainfo's summary, then its paragraphs as written there
# (already wrapped to short lines), an empty line between two paragraphs.
file(READ ${CMAKE_SOURCE_DIR}/desktop/org.kostkarka.Kostkarka.metainfo.xml.in metainfo)
string(REGEX MATCH "<summary>([^<]*)</summary>" _ "${metainfo}")
set(kk_summary "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "<p>[^<]*</p>" paragraphs "${metainfo}")
set(kk_description "")
foreach(paragraph ${paragraphs})
    string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
    string(REGEX REPLACE "\n[ \t]+" "\n" paragraph "${paragraph}")
    string(STRIP "${paragraph}" paragraph)
    string(APPEND kk_description "\n${paragraph}\n")
endforeach()
string(STRIP "${kk_description}" kk_description)

set(CPACK_PACKAGE_NAME kostkarka)
set(CPACK_PACKAGE_VENDOR "${KK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${kk_summary}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${kk_description}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
