# Compiler settings for the project's own targets only: GoogleTest and anything
# else from outside is built as it comes.

option(RECTANGLE_AREA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(RECTANGLE_AREA_SANITIZERS
    "Build with AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first error" OFF)

add_library(rectangle_area_settings INTERFACE)
target_compile_features(rectangle_area_settings INTERFACE cxx_std_17)

set(gnu_like "$<CXX_COMPILER_ID:GNU,Clang,AppleClang>")
target_compile_options(rectangle_area_settings INTERFACE
    "$<${gnu_like}:-Wall;-Wextra;-Wpedantic;-Wconversion;-Wsign-conversion;-Wshadow>"
    "$<${gnu_like}:-Wold-style-cast;-Wcast-qual;-Wnon-virtual-dtor;-Woverloaded-virtual>"
    "$<${gnu_like}:-Wnull-dereference;-Wdouble-promotion;-Wformat=2;-Wimplicit-fallthrough>"
    "$<$<AND:${gnu_like},$<BOOL:${RECTANGLE_AREA_WARNINGS_AS_ERRORS}>>:-Werror>")

if(RECTANGLE_AREA_SANITIZERS)
    set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(rectangle_area_settings INTERFACE ${sanitize})
    target_link_options(rectangle_area_settings INTERFACE ${sanitize})
endif()

# Gives target the project's settings; every target of the project calls it.
function(rectangle_area_settings_for target)
    target_link_libraries(${target} PRIVATE rectangle_area_settings)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
endfunction()
