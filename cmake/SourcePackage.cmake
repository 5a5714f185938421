# Run by CPack on the staged copy of the source tree, before it packs the
# source archive: the archive holds the files that git tracks and no others
# (CPACK_SOURCE_IGNORE_FILES can only name what to leave out), with git's
# modes rather than the checkout's umask: folders and the scripts that git
# marks executable 0755, every other file 0644.
if(NOT CPACK_INSTALLED_DIRECTORIES)
    return() # a binary package, staged by install(): NormalisePackage.cmake
endif()
list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
find_program(git git REQUIRED)
execute_process(COMMAND ${git} -C ${source} ls-files --stage
    OUTPUT_VARIABLE index
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the source archive is made from a git checkout; ${source} is none")
endif()

# Two sets of names, one variable each: "tracked:<path>" for every file that
# git tracks, "executable:<path>" for those it marks executable.
string(REPLACE "\n" ";" index "${index}")
foreach(entry IN LISTS index)
    # "<mode> <object> <stage>\t<path>"
    if(entry MATCHES "^([0-7]+) [^\t]+\t(.+)$")
        set("tracked:${CMAKE_MATCH_2}" TRUE)
        if(CMAKE_MATCH_1 STREQUAL "100755")
            set("executable:${CMAKE_MATCH_2}" TRUE)
        endif()
    endif()
endforeach()

set(program OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(document OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE files RELATIVE "${staged}" "${staged}/*")
foreach(file IN LISTS files)
    if(NOT DEFINED "tracked:${file}")
        file(REMOVE "${staged}/${file}")
    elseif(DEFINED "executable:${file}")
        file(CHMOD "${staged}/${file}" FILE_PERMISSIONS ${program})
    else()
        file(CHMOD "${staged}/${file}" FILE_PERMISSIONS ${document})
    endif()
endforeach()
# Deepest first, so that a folder left empty by the files removed above goes
# too.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${staged}/*")
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}")
        file(GLOB left "${folder}/*" "${folder}/.*")
        if(left)
            file(CHMOD "${folder}" DIRECTORY_PERMISSIONS ${program})
        else()
            file(REMOVE_RECURSE "${folder}")
        endif()
    endif()
endforeach()
file(CHMOD "${staged}" DIRECTORY_PERMISSIONS ${program})
