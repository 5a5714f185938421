# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Cross-compiles for 64-bit Arm Linux (Debian's arm64) with Debian's
# g++-aarch64-linux-gnu, and runs what it builds (the tests) under
# qemu-user, which finds the arm64 C and C++ libraries in the cross
# toolchain's folder. Without qemu-aarch64 the build still works, and the
# tests are not run (tests/CMakeLists.txt), unless an empty emulator is
# given (below).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
# A compiler that is not installed stops configure here, as CMakeLists.txt
# does for one named otherwise, before project() caches what it could not
# determine without it.
find_program(rectangle_area_cross_compiler ${CMAKE_CXX_COMPILER} NO_CACHE)
if(NOT rectangle_area_cross_compiler)
    message(FATAL_ERROR "The C++ compiler ${CMAKE_CXX_COMPILER} is not installed; "
                        "./install-build-deps release installs it")
endif()

# Libraries and packages only from the arm64 side, never from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# An emulator given on the command line wins, and an empty one says that
# the machine where the tests run runs arm64 programs itself (an arm64
# Debian): each is started as it is.
find_program(RECTANGLE_AREA_QEMU qemu-aarch64)
if(RECTANGLE_AREA_QEMU AND NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RECTANGLE_AREA_QEMU} -L /usr/${triplet})
endif()
