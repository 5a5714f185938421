# Checks that a built ELF program is hardened, from the program itself:
#   cmake -D READELF=... -D PROGRAM=... -P Hardening.cmake
# a position-independent executable, full RELRO (a GNU_RELRO segment and
# BIND_NOW), and the stack protector in use.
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
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${PROGRAM} is not hardened: no ${missing}")
endif()
