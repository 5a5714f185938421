# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# The documents installed with the program: the manual page, made from
# doc/rectangle-area.1.in with the release's version and date, the changelog
# and the copyright file, or on Windows the README, the licence and the
# manual page as text. The target documents makes them.

if(WIN32)
    option(RECTANGLE_AREA_WINDOWS_TEXTS
        "Give the texts CRLF line ends and the manual page as text (needs groff and sed)" OFF)
    if(NOT RECTANGLE_AREA_WINDOWS_TEXTS)
        set(RECTANGLE_AREA_NEEDS_NO_DATE ON)
    endif()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

# The manual page takes its version and date from here, so that both are
# written once.
set(page ${CMAKE_CURRENT_BINARY_DIR}/rectangle-area.1)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/doc/rectangle-area.1.in ${page} @ONLY)

# Compressed as Debian wants them: gzip -9, no name or time stamp inside.
# gzip reads standard input, so that no path is too long for it.
function(rectangle_area_gzip source output)
    find_program(RECTANGLE_AREA_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${output}
        COMMAND ${RECTANGLE_AREA_GZIP} -9n < ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
endfunction()

if(NOT WIN32)
    set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
    rectangle_area_gzip(${page} ${page}.gz)
    rectangle_area_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog ${changelog})
    add_custom_target(documents ALL DEPENDS ${page}.gz ${changelog})
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${changelog} ${CMAKE_CURRENT_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
    # Beside the program: the README, the licence and, since Windows has no
    # man, the manual page as plain text rendered by groff. The windows
    # preset gives the .zip these with CRLF line ends, as Windows' own tools
    # expect; a plain build, which needs no groff or sed, installs the README
    # and the licence as they are.
    set(readme ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
    set(licence ${CMAKE_CURRENT_SOURCE_DIR}/LICENSES/MIT.txt)
    if(RECTANGLE_AREA_WINDOWS_TEXTS)
        find_program(RECTANGLE_AREA_GROFF groff REQUIRED)
        find_program(RECTANGLE_AREA_SED sed REQUIRED)
        set(crlf ${RECTANGLE_AREA_SED} "s/$/\\r/")
        set(texts ${CMAKE_CURRENT_BINARY_DIR}/windows)
        add_custom_command(OUTPUT ${texts}/README.md ${texts}/LICENSE.txt ${texts}/rectangle-area.txt
            COMMAND ${CMAKE_COMMAND} -E make_directory ${texts}
            COMMAND ${crlf} < ${readme} > ${texts}/README.md
            COMMAND ${crlf} < ${licence} > ${texts}/LICENSE.txt
            COMMAND ${RECTANGLE_AREA_GROFF} -man -t -Tascii -P-cbou -rLL=78n -rLT=78n ${page}
                    | ${crlf} > ${texts}/rectangle-area.txt
            DEPENDS ${readme} ${licence} ${page}
            COMMENT "Writing the texts of the .zip with CRLF line ends"
            VERBATIM)
        add_custom_target(documents ALL
            DEPENDS ${texts}/README.md ${texts}/LICENSE.txt ${texts}/rectangle-area.txt)
        install(FILES ${texts}/README.md ${texts}/LICENSE.txt ${texts}/rectangle-area.txt
            DESTINATION .)
    else()
        install(FILES ${readme} DESTINATION .)
        install(FILES ${licence} DESTINATION . RENAME LICENSE.txt)
    endif()
endif()
