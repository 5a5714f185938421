# The documents installed with the program, and the packages made of the
# install: a .tar.gz and a Debian .deb, or a .zip of the Windows program, and
# a source archive. The same commit gives the same bytes, whoever builds it,
# wherever and whenever.

include(${CMAKE_CURRENT_LIST_DIR}/ReleaseTime.cmake)

# The manual page takes its version and date from here, so that both are
# written once.
set(page ${CMAKE_CURRENT_BINARY_DIR}/rectangle-area.1)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/doc/rectangle-area.1.in ${page} @ONLY)

# Compressed as Debian wants them: gzip -9, no name or time stamp inside.
function(rectangle_area_gzip source output)
    find_program(RECTANGLE_AREA_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${output}
        COMMAND ${RECTANGLE_AREA_GZIP} -9n -c ${source} > ${output}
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
    install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
    # Windows has no man: the .zip carries the page beside the program as
    # plain text with CRLF line ends, rendered by groff. Only the packaging
    # preset asks for it, so that a plain build needs no groff or sed.
    option(RECTANGLE_AREA_MANUAL_TEXT "Render the manual page as text (needs groff and sed)" OFF)
    set(documents ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
    if(RECTANGLE_AREA_MANUAL_TEXT)
        find_program(RECTANGLE_AREA_GROFF groff REQUIRED)
        find_program(RECTANGLE_AREA_SED sed REQUIRED)
        set(text ${CMAKE_CURRENT_BINARY_DIR}/rectangle-area.txt)
        add_custom_command(OUTPUT ${text}
            COMMAND ${RECTANGLE_AREA_GROFF} -man -t -Tascii -P-cbou -rLL=78n -rLT=78n ${page}
                    | ${RECTANGLE_AREA_SED} "s/$/\\r/" > ${text}
            DEPENDS ${page}
            COMMENT "Rendering the manual page as text"
            VERBATIM)
        add_custom_target(documents ALL DEPENDS ${text})
        list(APPEND documents ${text})
    endif()
    install(FILES ${documents} DESTINATION .)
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

# What CPack itself does not make the same everywhere, set right in the
# staged files before they are packed (cmake/NormalisePackage.cmake for the
# binary packages, cmake/SourcePackage.cmake for the source archive) and in
# CPack's environment (cmake/PackageEnvironment.cmake): the time stamp,
# the time zone, the modes, the sections Debian strips.
set(CPACK_RECTANGLE_AREA_EPOCH ${RECTANGLE_AREA_EPOCH})
set(CPACK_RECTANGLE_AREA_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_RECTANGLE_AREA_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NormalisePackage.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/SourcePackage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/RepackTarball.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageEnvironment.cmake)

# `cmake --build build --target package_source`: one .tar.gz of the files
# that git tracks (cmake/SourcePackage.cmake keeps only those); leaving out
# the build folders and git's own here spares copying them.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.git$")
include(CPack)
