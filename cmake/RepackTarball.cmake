# Run by CPack after it has made the .tar.gz: makes it again with GNU tar,
# with its entries sorted by name and root as their owner, which CPack's own
# archive does not do, and gzip without a name or time stamp.
if(NOT CPACK_GENERATOR STREQUAL "TGZ")
    return()
endif()
find_program(tar tar REQUIRED)
find_program(gzip gzip REQUIRED)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.tar\\.gz$")
        execute_process(
            COMMAND ${tar} -C ${staging} --sort=name --owner=root:0 --group=root:0
                    --mtime=@${CPACK_RECTANGLE_AREA_EPOCH} --format=gnu -cf - ${top}
            COMMAND ${gzip} -9n
            OUTPUT_FILE ${package}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "repacking ${package} failed")
        endif()
    endif()
endforeach()
