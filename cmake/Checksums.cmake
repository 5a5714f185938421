# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# rectangle_area_list_checksums(FOLDER FILE...): writes the SHA-256 of each
# file, by its name alone, into FOLDER/SHA256SUMS, where the release files
# are, in the form `sha256sum -c` reads there. Lines of the same names are
# replaced and the others kept, sorted by name: each step that makes
# release files adds its own.
function(rectangle_area_list_checksums folder)
    set(sums ${folder}/SHA256SUMS)
    foreach(file IN LISTS ARGN)
        cmake_path(GET file FILENAME name)
        set(lines "")
        if(EXISTS ${sums})
            file(STRINGS ${sums} lines)
            list(FILTER lines EXCLUDE REGEX "^[0-9a-f]+  ${name}$")
        endif()
        file(SHA256 ${file} sum)
        list(APPEND lines "${sum}  ${name}")
        # Sorted by the names, which follow the sums' 64 digits.
        list(TRANSFORM lines REPLACE "^([0-9a-f]+)  (.*)$" "\\2  \\1")
        list(SORT lines)
        list(TRANSFORM lines REPLACE "^(.*)  ([0-9a-f]+)$" "\\2  \\1")
        list(JOIN lines "\n" text)
        file(WRITE ${sums} "${text}\n")
    endforeach()
endfunction()
