# The documents installed with the program, and the packages made of the
# install: a .tar.gz and a Debian .deb, or a .zip of the Windows program.

# Compressed as Debian wants them: gzip -9, no name or time stamp inside, so
# the same sources give the same bytes.
function(rectangle_area_gzip source output)
    find_program(RECTANGLE_AREA_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${output}
        COMMAND ${RECTANGLE_AREA_GZIP} -9n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
endfunction()

if(NOT WIN32)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/rectangle-area.1.gz)
    set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
    rectangle_area_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/rectangle-area.1 ${page})
    rectangle_area_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog ${changelog})
    add_custom_target(documents ALL DEPENDS ${page} ${changelog})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_VENDOR "rectangle-area developers")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows-x86_64)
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
include(CPack)
