# The manual pages, in section 6 as for games, with the project's version and
# date written in; a packaging tool compresses them as its distribution wants.
foreach(program ${KK_PROGRAMS})
    if(TARGET ${program})
        configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${program}.6
                       ${CMAKE_BINARY_DIR}/packaging/${program}.6 @ONLY)
        install(FILES ${CMAKE_BINARY_DIR}/packaging/${program}.6
                DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
endforeach()
