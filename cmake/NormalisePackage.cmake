# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Run by CPack on the staged files of each binary package, before it packs
# them: modes that never follow the builder's umask (folders and programs
# 0755, documents 0644), and no .comment or .note section in the programs, as
# Debian's dh_strip leaves them.
if(CPACK_INSTALLED_DIRECTORIES)
    return() # the source archive, a copy of the tree: SourcePackage.cmake
endif()
set(program OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(document OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND entries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
        file(CHMOD "${entry}" DIRECTORY_PERMISSIONS ${program})
    elseif(entry MATCHES "/${CPACK_RECTANGLE_AREA_BINDIR}/[^/]+$")
        execute_process(COMMAND "${CPACK_RECTANGLE_AREA_OBJCOPY}" --remove-section=.comment
                                --remove-section=.note "${entry}"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "objcopy failed on ${entry}")
        endif()
        file(CHMOD "${entry}" FILE_PERMISSIONS ${program})
    else()
        file(CHMOD "${entry}" FILE_PERMISSIONS ${document})
    endif()
endforeach()
