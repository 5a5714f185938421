# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Makes the source archive of the commit that is checked out, with git
# archive: the files git tracks as they were committed, folders and the
# files git marks executable 0755, the others 0644, with the commit's time,
# compressed without a name or time stamp. An edit not committed, or a file
# git does not track, is never in it.
#   cmake -D SOURCE=... -D TOP=... -D ARCHIVE=... -D CHECKSUMS=... -P SourceArchive.cmake
find_program(git git)
if(NOT git)
    message(FATAL_ERROR "package_source: the archive is made by git from the commit, "
                        "and git is not installed: run ./install-build-deps all")
endif()
find_program(gzip gzip REQUIRED)
execute_process(COMMAND ${git} -C ${SOURCE} status --porcelain
    OUTPUT_VARIABLE changes
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "package_source: ${SOURCE} is no git checkout, and the archive is made "
                        "from a commit")
endif()
if(NOT changes STREQUAL "")
    message(WARNING "package_source: the working tree has changes that are not committed; "
                    "the archive holds the commit (HEAD) without them")
endif()
execute_process(
    COMMAND ${git} -c tar.umask=022 -C ${SOURCE} archive --format=tar --prefix=${TOP}/ HEAD
    COMMAND ${gzip} -9n
    OUTPUT_FILE ${ARCHIVE}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "package_source: git archive failed")
endif()
include(${CHECKSUMS})
cmake_path(GET ARCHIVE PARENT_PATH folder)
rectangle_area_list_checksums(${folder} ${ARCHIVE})
message(STATUS "package_source: ${ARCHIVE}")
