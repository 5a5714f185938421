# The time stamp of a release: SOURCE_DATE_EPOCH where it is set already, as
# Debian's tools do, otherwise the time of the changelog's latest entry. Sets
# RECTANGLE_AREA_EPOCH (seconds since 1970, UTC) and RECTANGLE_AREA_DATE
# (YYYY-MM-DD, for the manual page).
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog trailers REGEX "^ -- ")
list(GET trailers 0 latest)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT latest MATCHES
   ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "doc/changelog: no date in its latest entry's line: ${latest}")
endif()
set(day ${CMAKE_MATCH_1})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
set(year ${CMAKE_MATCH_3})
math(EXPR offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
math(EXPR clock "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")

# Days since 1970-01-01 of a date of the Gregorian calendar (H. Hinnant's
# days_from_civil).
if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted "${month} + 9")
else()
    math(EXPR shifted "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR yearOfEra "${year} - ${era} * 400")
math(EXPR dayOfYear "(153 * ${shifted} + 2) / 5 + ${day} - 1")
math(EXPR dayOfEra "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
math(EXPR days "${era} * 146097 + ${dayOfEra} - 719468")
math(EXPR changelogEpoch "${days} * 86400 + ${clock} - ${offset}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RECTANGLE_AREA_EPOCH $ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP RECTANGLE_AREA_DATE "%Y-%m-%d" UTC)
else()
    # string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH.
    set(RECTANGLE_AREA_EPOCH ${changelogEpoch})
    set(ENV{SOURCE_DATE_EPOCH} ${RECTANGLE_AREA_EPOCH})
    string(TIMESTAMP RECTANGLE_AREA_DATE "%Y-%m-%d" UTC)
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
