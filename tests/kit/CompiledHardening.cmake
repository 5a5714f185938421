# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Checks how the build compiled the program's SOURCE, as its compile database
# (compile_commands.json) records the command: with stack clash protection,
# the standard library's assertions, where FORTIFIED, checked C library
# calls, and for an AArch64 PROCESSOR, branch protection. These are the
# measures that hardening-check cannot read from a program without the code
# they act on (it calls them "unknown" and passes), or, for branch
# protection, cannot read before Debian 13.
#   cmake -D DATABASE=... -D SOURCE=... -D FORTIFIED=ON|OFF -D PROCESSOR=...
#         -P CompiledHardening.cmake
set(expected -fstack-clash-protection -D_GLIBCXX_ASSERTIONS)
if(FORTIFIED)
    list(APPEND expected "-D_FORTIFY_SOURCE=[23]")
endif()
if(PROCESSOR STREQUAL "aarch64")
    list(APPEND expected -mbranch-protection=standard)
endif()

file(READ ${DATABASE} database)
string(JSON entries LENGTH "${database}")
math(EXPR last "${entries} - 1")
set(command "")
foreach(index RANGE ${last})
    string(JSON file GET "${database}" ${index} file)
    if(file STREQUAL SOURCE)
        string(JSON command GET "${database}" ${index} command)
    endif()
endforeach()
if(command STREQUAL "")
    message(FATAL_ERROR "no command for ${SOURCE} in ${DATABASE}")
endif()
message(STATUS "${SOURCE} was compiled with: ${command}")

set(missing "")
foreach(flag IN LISTS expected)
    if(NOT " ${command} " MATCHES " ${flag} ")
        list(APPEND missing ${flag})
    endif()
endforeach()
if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "${SOURCE} was compiled without ${missing}")
endif()
list(JOIN expected " " expected)
message(STATUS "${SOURCE} was compiled with each of: ${expected}")
