# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, and runs what it
# builds (the tests) under Wine. The -posix compilers are the ones whose
# standard library has std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

# Libraries and packages only from the Windows side, never from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime (libstdc++, libgcc, winpthread) is linked in, so
# a .exe needs no DLL beside it, only Windows' own.
# --no-insert-timestamp leaves the link time out of the .exe's header, so that
# the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# One Wine prefix per build folder, so that nothing is shared with the user's;
# the tests start and stop its session as a fixture (tests/CMakeLists.txt).
set(RECTANGLE_AREA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(RECTANGLE_AREA_WINE_SESSION ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${RECTANGLE_AREA_WINE_PREFIX})
