# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Read by CPack before it packs: one time stamp for every entry of every
# package (and the .deb's ar headers), SOURCE_DATE_EPOCH where it is set
# when CPack runs, else the one the build was configured with; and UTC, so
# that the .zip's DOS times, which are local times, are the same in every
# time zone.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CPACK_RECTANGLE_AREA_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(NOT CPACK_RECTANGLE_AREA_EPOCH STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RECTANGLE_AREA_EPOCH})
endif()
set(ENV{TZ} UTC)
