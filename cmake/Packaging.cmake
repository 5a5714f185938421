# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# The documents installed with the program, and the packages made of the
# install: a .tar.gz and a Debian .deb, or a .zip of the Windows program, and
# a source archive. The same commit gives the same bytes, whoever builds it,
# wherever and whenever.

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

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_VENDOR "rectangle-area developers")
set(CPACK_STRIP_FILES ON)
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    string(TOLOWER ${CPACK_SYSTEM_NAME} CPACK_SYSTEM_NAME)
else()
    set(CPACK_GENERATOR TGZ DEB)
    # The long description, below the summary line that project() gives:
    # lines under 80 characters, as Debian's control files want them.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
rectangle-area asks for a rectangle's width and then its length, each a
whole number, and prints the rectangle's area. A negative value is refused
with one line that names it, and a number that cannot be read is reported
as such. The exit status tells an answer from a failure.]])
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION math)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The name alone: the project has no contact address yet (the findings
    # this causes are listed in .ci/check-packages).
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "rectangle-area developers")
endif()

# What CPack itself does not make the same for every builder is set right
# in the staged files before they are packed (cmake/NormalisePackage.cmake:
# the modes, the sections Debian strips), in CPack's environment
# (cmake/PackageEnvironment.cmake: the time stamp, the time zone), and in
# the packages it has made (cmake/MendPackages.cmake, which also lists them
# in SHA256SUMS).
set(CPACK_RECTANGLE_AREA_EPOCH ${RECTANGLE_AREA_EPOCH})
set(CPACK_RECTANGLE_AREA_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_RECTANGLE_AREA_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_RECTANGLE_AREA_CHECKSUMS ${CMAKE_CURRENT_LIST_DIR}/Checksums.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NormalisePackage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/MendPackages.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageEnvironment.cmake)
include(CPack)

# `cmake --build BUILD --target package_source`: the source archive, made
# by git archive from the commit (cmake/SourceArchive.cmake), never from
# the working tree as CPack's source package would be. CPack's source
# configuration is removed, so that the name is this target's.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
add_custom_target(package_source
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
            -D TOP=${PROJECT_NAME}-${PROJECT_VERSION}
            -D ARCHIVE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
            -D CHECKSUMS=${CMAKE_CURRENT_LIST_DIR}/Checksums.cmake
            -P ${CMAKE_CURRENT_LIST_DIR}/SourceArchive.cmake
    COMMENT "Making the source archive of the commit"
    VERBATIM)
