# Read by CPack before it packs: SOURCE_DATE_EPOCH gives every archive entry
# (and the .deb's ar headers) the release's time stamp, and UTC makes the
# .zip's DOS times, which are local times, the same in every time zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RECTANGLE_AREA_EPOCH})
endif()
set(ENV{TZ} UTC)
