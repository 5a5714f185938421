# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Checks that a built ELF program is hardened, from the program itself:
#   cmake -D READELF=... -D PROGRAM=... -D FORTIFIED=ON|OFF -P Hardening.cmake
# a position-independent executable, full RELRO (a GNU_RELRO segment and
# BIND_NOW), the stack protector in use, and the checked forms of the C
# library's calls wherever it makes calls that have them, if it was built
# with _FORTIFY_SOURCE (FORTIFIED).
function(readelf option into)
    execute_process(COMMAND "${READELF}" ${option} -W "${PROGRAM}"
        OUTPUT_VARIABLE output RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${READELF} ${option} ${PROGRAM} failed")
    endif()
    set(${into} "${output}" PARENT_SCOPE)
endfunction()

readelf(--file-header header)
readelf(--program-headers segments)
readelf(--dynamic dynamic)
readelf(--dyn-syms symbols)

set(missing "")
if(NOT header MATCHES "Type: +DYN" OR NOT dynamic MATCHES "FLAGS_1\\)[^\n]* PIE")
    list(APPEND missing "position-independent executable")
endif()
if(NOT segments MATCHES "GNU_RELRO")
    list(APPEND missing "RELRO")
endif()
if(NOT dynamic MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT dynamic MATCHES "FLAGS_1\\)[^\n]* NOW")
    list(APPEND missing "BIND_NOW")
endif()
if(NOT symbols MATCHES "__stack_chk_fail")
    list(APPEND missing "stack protector")
endif()
# The C library's calls that _FORTIFY_SOURCE can check, and their checked
# forms (__memcpy_chk and the like).
set(fortifiable "mem(cpy|move|set|pcpy)|st(p|r)n?cpy|strn?cat|v?s?n?printf|v?f?printf|v?dprintf|f?gets|fread|p?read|readlinkat|readlink|getcwd|realpath|poll|ppoll|recv|recvfrom|wc[a-z]+|mbs[a-z]+")
string(REGEX MATCHALL "[ \t](__)?(${fortifiable})(_chk)?@" calls "${symbols}")
string(REGEX MATCHALL "__[a-z]+_chk@" checked "${symbols}")
if(FORTIFIED AND calls AND NOT checked)
    list(APPEND missing "checked library calls")
elseif(NOT calls)
    message(STATUS "${PROGRAM} makes no C library call that _FORTIFY_SOURCE checks")
endif()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${PROGRAM} is not hardened: no ${missing}")
endif()
