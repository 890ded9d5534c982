# Run at install time: kk_install_desktop_entry() writes one desktop entry for
# the prefix being installed to, from its template (the entry's name plus
# ".in"), in a folder under `staging`, and installs it (file(INSTALL) honours
# DESTDIR). The last two folders are relative to the prefix, or absolute.

function(kk_install_desktop_entry program template staging bindir applications)
    foreach(dir bindir applications)
        if(NOT IS_ABSOLUTE "${${dir}}")
            set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
        endif()
    endforeach()
    set(path "${bindir}/${program}")

    # TryExec takes the path as a plain string; Exec splits its value into
    # arguments, so a path with anything but the plainest characters is quoted,
    # with " ` $ \ escaped inside the quotes, and % doubled as field codes
    # require. Both then escape the backslash once more, as every string value
    # does.
    set(KK_EXEC "${path}")
    if(NOT path MATCHES "^[A-Za-z0-9/._+-]+$")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" KK_EXEC "${path}")
        set(KK_EXEC "\"${KK_EXEC}\"")
    endif()
    string(REPLACE "%" "%%" KK_EXEC "${KK_EXEC}")
    string(REPLACE "\\" "\\\\" KK_EXEC "${KK_EXEC}")
    string(REPLACE "\\" "\\\\" KK_TRY_EXEC "${path}")

    # Installs to other places may run at the same time (the tests do that):
    # each stages its entries apart.
    string(MD5 place "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
    get_filename_component(name "${template}" NAME_WLE)
    set(staged "${staging}/${place}/${name}")
    configure_file("${template}" "${staged}" @ONLY)
    file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}")
    # file(INSTALL) lists what it installed in this variable; the install
    # manifest (and so an uninstall) is made from the caller's copy.
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
