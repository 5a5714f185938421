# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Checks the shared libraries that a built program needs, as objdump lists
# them (ELF: NEEDED; Windows: DLL Name):
#   cmake -D OBJDUMP=... -D PROGRAM=... [-D ALLOWED=regex] [-D REQUIRED=regex] -P LinkedLibraries.cmake
# ALLOWED: every library must match it. REQUIRED: at least one must.
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}"
    OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()

string(REGEX MATCHALL "(NEEDED|DLL Name:)[ \t]+[^ \t\n]+" entries "${dump}")
set(libraries "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^(NEEDED|DLL Name:)[ \t]+" "" library "${entry}")
    list(APPEND libraries "${library}")
endforeach()
message(STATUS "${PROGRAM} needs: ${libraries}")

set(found_required FALSE)
foreach(library IN LISTS libraries)
    if(DEFINED ALLOWED AND NOT library MATCHES "${ALLOWED}")
        message(FATAL_ERROR "${PROGRAM} needs ${library}, which is not one of ${ALLOWED}")
    endif()
    if(DEFINED REQUIRED AND library MATCHES "${REQUIRED}")
        set(found_required TRUE)
    endif()
endforeach()
if(DEFINED REQUIRED AND NOT found_required)
    message(FATAL_ERROR "${PROGRAM} needs no library matching ${REQUIRED}")
endif()
