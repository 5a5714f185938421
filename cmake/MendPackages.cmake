# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Run by CPack after it has made each package: makes it again, from the same
# staged files, with the tool each format has for it, where CPack's own
# archive would depend on who builds it and where; then lists the packages
# in SHA256SUMS beside them.
#   .tar.gz  GNU tar: entries sorted by name, owned by root, all with the
#            release's time; gzip without a name or time stamp.
#   .deb     dpkg-deb: its ar headers never take the builder's umask, and
#            Installed-Size is worked out from the files as dpkg-gencontrol
#            does, not from the sizes a filesystem reports for folders.
#   .zip     Info-ZIP's zip: entries sorted by name, with no extra fields
#            (those hold the builder's uid and gid).
set(epoch ${CPACK_RECTANGLE_AREA_EPOCH})
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "making the package again failed: ${command}")
    endif()
endfunction()

# The names of everything under folder, relative to it, sorted.
function(sorted_entries folder output)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
    list(SORT entries)
    set(${output} ${entries} PARENT_SCOPE)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.tar\\.gz$")
        find_program(tar tar REQUIRED)
        find_program(gzip gzip REQUIRED)
        run(${tar} -C ${staging} --sort=name --owner=root:0 --group=root:0 --numeric-owner
                   --mtime=@${epoch} --format=gnu -cf ${package}.tar ${top})
        file(REMOVE ${package})
        execute_process(COMMAND ${gzip} -9n INPUT_FILE ${package}.tar OUTPUT_FILE ${package}
            RESULT_VARIABLE failed)
        file(REMOVE ${package}.tar)
        if(failed)
            message(FATAL_ERROR "gzip failed on ${package}")
        endif()
    elseif(package MATCHES "\\.deb$")
        find_program(dpkg_deb dpkg-deb REQUIRED)
        # CPack staged the files and wrote control and md5sums beside them.
        set(root ${staging}/${top}.debroot)
        file(REMOVE_RECURSE ${root})
        file(MAKE_DIRECTORY ${root})
        # The staged folders (usr); the files beside them are CPack's own.
        file(GLOB staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
        foreach(entry IN LISTS staged)
            if(IS_DIRECTORY ${entry})
                file(COPY ${entry} DESTINATION ${root} USE_SOURCE_PERMISSIONS)
            endif()
        endforeach()
        file(MAKE_DIRECTORY ${root}/DEBIAN)
        # Installed-Size in KiB, as dpkg-gencontrol counts: each file's size
        # rounded up to a KiB, and one KiB for each folder, this one too.
        sorted_entries(${root} entries)
        list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
        set(size 1)
        foreach(entry IN LISTS entries)
            if(IS_DIRECTORY ${root}/${entry})
                math(EXPR size "${size} + 1")
            else()
                file(SIZE ${root}/${entry} bytes)
                math(EXPR size "${size} + (${bytes} + 1023) / 1024")
            endif()
        endforeach()
        file(READ ${CPACK_TEMPORARY_DIRECTORY}/control control)
        string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n"
            control "${control}")
        file(WRITE ${root}/DEBIAN/control "${control}")
        file(COPY ${CPACK_TEMPORARY_DIRECTORY}/md5sums DESTINATION ${root}/DEBIAN)
        file(CHMOD ${root}/DEBIAN/control ${root}/DEBIAN/md5sums
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(CHMOD ${root} ${root}/DEBIAN DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        # Every entry has the release's time: dpkg-deb only clamps later ones
        # to SOURCE_DATE_EPOCH (cmake/PackageEnvironment.cmake), which is
        # also the time of the ar members.
        find_program(touch touch REQUIRED)
        sorted_entries(${root} entries)
        list(TRANSFORM entries PREPEND ${root}/ OUTPUT_VARIABLE paths)
        run(${touch} -h -d @${epoch} ${root} ${paths})
        run(${dpkg_deb} --root-owner-group -Zgzip -z9 --build ${root} ${package})
        file(REMOVE_RECURSE ${root})
    elseif(package MATCHES "\\.zip$")
        find_program(zip zip REQUIRED)
        find_program(touch touch REQUIRED)
        sorted_entries(${staging} entries)
        list(FILTER entries INCLUDE REGEX "^${top}(/|$)")
        list(TRANSFORM entries PREPEND ${staging}/ OUTPUT_VARIABLE paths)
        run(${touch} -h -d @${epoch} ${paths})
        list(JOIN entries "\n" names)
        file(WRITE ${staging}/${top}.names "${names}\n")
        file(REMOVE ${package})
        execute_process(COMMAND ${zip} -q -X -9 -@ ${package}
            WORKING_DIRECTORY ${staging}
            INPUT_FILE ${staging}/${top}.names
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "zip failed on ${package}")
        endif()
    endif()
endforeach()

include(${CPACK_RECTANGLE_AREA_CHECKSUMS})
rectangle_area_list_checksums(${CPACK_PACKAGE_DIRECTORY} ${CPACK_PACKAGE_FILES})
