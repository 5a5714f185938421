#ifndef RECTANGLE_AREA_TESTS_PROGRAM_H
#define RECTANGLE_AREA_TESTS_PROGRAM_H

// The program under test, at the path the build gives it.
inline constexpr const char* programPath = RECTANGLE_AREA_PROGRAM;

#endif
