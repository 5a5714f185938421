# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Compiler settings for the project's own targets only: GoogleTest and anything
# else from outside is built as it comes. Warnings become errors where
# CMAKE_COMPILE_WARNING_AS_ERROR asks for it (the developer presets), never in
# a plain build.

option(RECTANGLE_AREA_SANITIZERS
    "Build with AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first error" OFF)

add_library(rectangle_area_settings INTERFACE)
target_compile_features(rectangle_area_settings INTERFACE cxx_std_17)

# The style of the command line, not the compiler's name: clang-cl is Clang with
# MSVC's options. CMake 3.25 names the front end for Clang only, so GCC and
# MSVC are told by their own names.
if(CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC" OR CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
    set(rectangle_area_front_end MSVC)
elseif(CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "GNU"
       OR CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
    set(rectangle_area_front_end GNU)
endif()

if(rectangle_area_front_end STREQUAL "GNU")
    target_compile_options(rectangle_area_settings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
        -Wold-style-cast -Wcast-qual -Wnon-virtual-dtor -Woverloaded-virtual
        -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
elseif(rectangle_area_front_end STREQUAL "MSVC")
    # Untested: there is no MSVC-style compiler on the machines that build this.
    target_compile_options(rectangle_area_settings INTERFACE /W4 /permissive-)
endif()

if(RECTANGLE_AREA_SANITIZERS)
    set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    include(CheckCXXSourceCompiles)
    list(JOIN sanitize " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${sanitize})
    check_cxx_source_compiles("int main() { return 0; }" RECTANGLE_AREA_HAS_SANITIZERS)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT RECTANGLE_AREA_HAS_SANITIZERS)
        message(FATAL_ERROR "RECTANGLE_AREA_SANITIZERS: ${CMAKE_CXX_COMPILER} cannot build and "
                            "link with ${sanitize}")
    endif()
    target_compile_options(rectangle_area_settings INTERFACE ${sanitize})
    target_link_options(rectangle_area_settings INTERFACE ${sanitize})
endif()

option(RECTANGLE_AREA_COVERAGE "Build with gcov instrumentation, for a coverage report" OFF)
if(RECTANGLE_AREA_COVERAGE)
    if(NOT rectangle_area_front_end STREQUAL "GNU")
        message(FATAL_ERROR "RECTANGLE_AREA_COVERAGE: needs a GCC-style compiler (gcov)")
    endif()
    target_compile_options(rectangle_area_settings INTERFACE --coverage)
    target_link_options(rectangle_area_settings INTERFACE --coverage)
endif()

# Hardened, since the program reads whatever it is given: each measure makes a
# fault in memory harder to turn into an attack. Each is taken wherever the
# toolchain takes it: a flag that this compiler and linker reject or warn
# about (MinGW has no RELRO, for one) is left out.
option(RECTANGLE_AREA_HARDENING
    "Stack protector, stack clash, control-flow and branch protection, checked library calls, PIE, full RELRO"
    ON)

# Adds flags to the settings if a program compiles and links with them,
# without a warning: compile options, link options, or both.
function(rectangle_area_harden_with name)
    cmake_parse_arguments(PARSE_ARGV 1 harden "" "" "COMPILE;LINK")
    include(CheckCXXSourceCompiles)
    list(JOIN harden_COMPILE " " CMAKE_REQUIRED_FLAGS)
    string(APPEND CMAKE_REQUIRED_FLAGS " -Werror")
    set(CMAKE_REQUIRED_LINK_OPTIONS ${harden_LINK})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("int main(int count, char**) { char bytes[64] = {}; return bytes[count]; }"
        RECTANGLE_AREA_HAS_${name})
    # Named by its compile options, or its link options where it has none.
    set(flags ${harden_COMPILE})
    if(NOT flags)
        set(flags ${harden_LINK})
    endif()
    list(JOIN flags " " flags)
    if(RECTANGLE_AREA_HAS_${name})
        target_compile_options(rectangle_area_settings INTERFACE ${harden_COMPILE})
        target_link_options(rectangle_area_settings INTERFACE ${harden_LINK})
        message(STATUS "Hardening: ${flags} - used")
    else()
        message(STATUS "Hardening: ${flags} - left out: the toolchain does not take it")
    endif()
endfunction()

# Checked calls of the C library (_FORTIFY_SOURCE), level 3 where the
# compiler has it, else 2. They need optimisation, so optimised builds only:
# a Debug build would get a warning instead.
function(rectangle_area_fortify)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_QUIET ON)
    foreach(level 3 2)
        set(CMAKE_REQUIRED_FLAGS "-O2 -Werror -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${level}")
        check_cxx_source_compiles([[
#include <cstring>
int main(int count, char** words) { char copy[8] = {}; std::memcpy(copy, words[0], count); return copy[1]; }
]] RECTANGLE_AREA_HAS_FORTIFY_SOURCE_${level})
        if(RECTANGLE_AREA_HAS_FORTIFY_SOURCE_${level})
            set(optimised $<NOT:$<CONFIG:Debug>>)
            target_compile_options(rectangle_area_settings INTERFACE
                $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=${level}>)
            set(rectangle_area_fortified ${optimised} PARENT_SCOPE)
            message(STATUS "Hardening: -D_FORTIFY_SOURCE=${level} - used, in optimised builds")
            return()
        endif()
    endforeach()
    message(STATUS "Hardening: -D_FORTIFY_SOURCE - left out: the toolchain does not take it")
endfunction()

if(RECTANGLE_AREA_HARDENING AND rectangle_area_front_end STREQUAL "GNU")
    # Also at link time: MinGW then links its stack protector library in.
    rectangle_area_harden_with(STACK_PROTECTOR
        COMPILE -fstack-protector-strong LINK -fstack-protector-strong)
    rectangle_area_harden_with(STACK_CLASH_PROTECTION COMPILE -fstack-clash-protection)
    # AArch64's return address signing and branch targets, where x86 has
    # control-flow protection: each machine's own, and no line about the
    # other's.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        rectangle_area_harden_with(BRANCH_PROTECTION COMPILE -mbranch-protection=standard)
    else()
        rectangle_area_harden_with(CF_PROTECTION COMPILE -fcf-protection)
    endif()
    rectangle_area_harden_with(FULL_RELRO LINK -Wl,-z,relro,-z,now)
    target_compile_definitions(rectangle_area_settings INTERFACE _GLIBCXX_ASSERTIONS)
    message(STATUS "Hardening: -D_GLIBCXX_ASSERTIONS - used")
    rectangle_area_fortify()
    include(CheckPIESupported)
    check_pie_supported(OUTPUT_VARIABLE pie_refusal LANGUAGES CXX)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        message(STATUS "Hardening: a position-independent executable - used")
    else()
        message(STATUS "Hardening: a position-independent executable - left out: ${pie_refusal}")
    endif()
    set(rectangle_area_pie ON)
elseif(RECTANGLE_AREA_HARDENING)
    message(STATUS "Hardening: none - this compiler's options are not GCC's")
else()
    message(STATUS "Hardening: none - RECTANGLE_AREA_HARDENING is off")
endif()

# No path of this machine in what is built: the sources are named from their
# own folder, wherever it is (and the build folder likewise).
if(rectangle_area_front_end STREQUAL "GNU")
    include(CheckCXXCompilerFlag)
    check_cxx_compiler_flag(-ffile-prefix-map=a=b RECTANGLE_AREA_HAS_FILE_PREFIX_MAP)
    if(RECTANGLE_AREA_HAS_FILE_PREFIX_MAP)
        set(map -ffile-prefix-map)
    else()
        set(map -fdebug-prefix-map)
    endif()
    target_compile_options(rectangle_area_settings INTERFACE
        ${map}=${PROJECT_SOURCE_DIR}/=./ ${map}=${PROJECT_BINARY_DIR}/=./)
endif()

# Gives target the project's settings; every target of the project calls it.
function(rectangle_area_settings_for target)
    target_link_libraries(${target} PRIVATE rectangle_area_settings)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    if(rectangle_area_pie)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
endfunction()
