# How code is compiled, and where the programs land.

option(QVX_WARNINGS_AS_ERRORS "Fail on a warning in our own code" $ENV{CI})
set(QVX_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty for none")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(QVX_CCACHE ccache)
if(QVX_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${QVX_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QVX_CCACHE})
endif()

if(QVX_SANITIZERS)
    add_compile_options(-fsanitize=${QVX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QVX_SANITIZERS})
endif()

# What our own code is compiled with, and the dependencies are not.
add_library(qvx_options INTERFACE)
target_include_directories(qvx_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(qvx_options INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
    $<$<BOOL:${QVX_WARNINGS_AS_ERRORS}>:-Werror>
    # Times are single-precision and end up in files, so no machine may fuse their arithmetic differently.
    -ffp-contract=off
    # GCC 12 sees an overlap in ordinary std::string operations (its bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

if(QVX_SANITIZERS)
    add_library(qvx_sanitizer_support OBJECT ${PROJECT_SOURCE_DIR}/tests/sanitizers/Support.cpp)
    target_link_libraries(qvx_options INTERFACE qvx_sanitizer_support $<TARGET_OBJECTS:qvx_sanitizer_support>)
endif()

# Sets `result` to the C++ sources below `folder`.
function(qvx_sources_in result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
