# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# The release, as the first entry of doc/changelog states it. Its version
# must be project()'s, so that a bump of either alone stops the build.
# Its date is the release's time stamp, unless SOURCE_DATE_EPOCH is set
# already, as Debian's tools take it; GNU date reads it. Sets
# RECTANGLE_AREA_EPOCH (seconds since 1970) and RECTANGLE_AREA_DATE
# (YYYY-MM-DD, for the manual page), unless RECTANGLE_AREA_NEEDS_NO_DATE.
#
# Included by the build; `cmake -D CHANGELOG=... -D NAME=... -D VERSION=...
# -P Changelog.cmake` checks a changelog alone.
if(NOT DEFINED CHANGELOG)
    set(CHANGELOG ${PROJECT_SOURCE_DIR}/doc/changelog)
    set(NAME ${PROJECT_NAME})
    set(VERSION ${PROJECT_VERSION})
endif()

file(STRINGS ${CHANGELOG} entries REGEX "^[^ ]")
list(GET entries 0 latest)
if(NOT latest MATCHES "^${NAME} \\(([^)]+)\\) ")
    message(FATAL_ERROR "${CHANGELOG}: the first line is no entry of ${NAME}: ${latest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    # The lines that begin with a blank CMake leaves as they are.
    message(FATAL_ERROR "The changelog and project() name two versions; give the release one:\n"
                        " ${CHANGELOG}: the latest entry is version ${CMAKE_MATCH_1}\n"
                        " CMakeLists.txt: project() says version ${VERSION}")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RECTANGLE_AREA_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(DEFINED RECTANGLE_AREA_NEEDS_NO_DATE)
    # A plain Windows build installs no manual page and makes no release.
    return()
else()
    # The trailer line of the latest entry: " -- NAME <ADDRESS>  DATE".
    file(STRINGS ${CHANGELOG} trailers REGEX "^ -- ")
    list(GET trailers 0 trailer)
    if(NOT trailer MATCHES "^ -- .*  ([^ ].+)$")
        message(FATAL_ERROR "${CHANGELOG}: no date in the latest entry's last line: ${trailer}")
    endif()
    set(changed "${CMAKE_MATCH_1}")
    find_program(RECTANGLE_AREA_DATE_COMMAND date)
    execute_process(COMMAND ${RECTANGLE_AREA_DATE_COMMAND} -u -d "${changed}" +%s
        OUTPUT_VARIABLE RECTANGLE_AREA_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed OR NOT RECTANGLE_AREA_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${CHANGELOG}: GNU date cannot read the latest entry's date, "
                            "'${changed}'; set SOURCE_DATE_EPOCH to build without it")
    endif()
endif()

# string(TIMESTAMP) writes the time of SOURCE_DATE_EPOCH where it is set.
set(outside "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${RECTANGLE_AREA_EPOCH})
string(TIMESTAMP RECTANGLE_AREA_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${outside}")
if(outside STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
