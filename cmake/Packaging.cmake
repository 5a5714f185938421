# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# The two targets that make the release files: package, the .tar.gz and the
# Debian .deb (or the .zip of the Windows program) made of the install, and
# package_source, the source archive.

# `cmake --build BUILD --target package`: the release files of the build,
# made from its install by cmake/Release.cmake, where each is made, and
# dated RECTANGLE_AREA_EPOCH (cmake/Changelog.cmake, which
# cmake/Documents.cmake includes).
if(WIN32)
    set(system windows-${CMAKE_SYSTEM_PROCESSOR})
else()
    set(system ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
add_custom_target(package
    COMMAND ${CMAKE_COMMAND} -D BUILD=${PROJECT_BINARY_DIR} -D NAME=${PROJECT_NAME}
            -D VERSION=${PROJECT_VERSION} -D SUMMARY=${PROJECT_DESCRIPTION}
            -D EPOCH=${RECTANGLE_AREA_EPOCH} -D SYSTEM=${system} -D WINDOWS=${WIN32}
            -D MULTIARCH=${CMAKE_LIBRARY_ARCHITECTURE}
            -D OBJCOPY=${CMAKE_OBJCOPY} -D BINDIR=${CMAKE_INSTALL_BINDIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/Release.cmake
    COMMENT "Making the release files"
    VERBATIM)
# What the install takes from the build.
add_dependencies(package rectangle-area documents)

# `cmake --build BUILD --target package_source`: the source archive, made
# by git archive from the commit (cmake/SourceArchive.cmake), never from
# the working tree.
add_custom_target(package_source
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
            -D TOP=${PROJECT_NAME}-${PROJECT_VERSION}
            -D ARCHIVE=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
            -D CHECKSUMS=${CMAKE_CURRENT_LIST_DIR}/Checksums.cmake
            -P ${CMAKE_CURRENT_LIST_DIR}/SourceArchive.cmake
    COMMENT "Making the source archive of the commit"
    VERBATIM)
