# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# rectangle_area_list_checksums (cmake/Checksums.cmake) in a folder of its
# own, as the release folders are written: a file listed, another listed
# beside it, then the first made again with other bytes. SHA256SUMS must
# then hold one line for each, with the new sum: never the old line beside
# the new one.
#   cmake -D CHECKSUMS=... -D FOLDER=... -P ChecksumsTest.cmake
include(${CHECKSUMS})
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${FOLDER}/b.deb "old")
rectangle_area_list_checksums(${FOLDER} ${FOLDER}/b.deb)
file(WRITE ${FOLDER}/a.tar.gz "kept")
rectangle_area_list_checksums(${FOLDER} ${FOLDER}/a.tar.gz)
file(WRITE ${FOLDER}/b.deb "new")
rectangle_area_list_checksums(${FOLDER} ${FOLDER}/b.deb)

string(SHA256 kept "kept")
string(SHA256 new "new")
file(READ ${FOLDER}/SHA256SUMS listed)
set(wanted "${kept}  a.tar.gz\n${new}  b.deb\n")
file(REMOVE_RECURSE ${FOLDER})
if(NOT listed STREQUAL wanted)
    message(FATAL_ERROR "SHA256SUMS holds:\n${listed}where it should hold:\n${wanted}")
endif()
