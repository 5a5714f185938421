# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Removes the coverage counts of earlier runs, so that a report counts one:
#   cmake -D BUILD=<build folder> -P CoverageReset.cmake
file(GLOB_RECURSE counts "${BUILD}/*.gcda")
if(counts)
    file(REMOVE ${counts})
endif()
