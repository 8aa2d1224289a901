# Finds every dependency. The defaults are where tools/setup puts things on Debian; elsewhere, set the QVX_ variables.

set(deps ${PROJECT_SOURCE_DIR}/.deps)

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL 7.87 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(sol2 3.5 REQUIRED CONFIG HINTS ${deps}/sol2)
pkg_check_modules(Flac REQUIRED IMPORTED_TARGET flac)
pkg_check_modules(Deflate REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)

# Headers only: the library is loaded at run time.
find_path(QVX_MPV_INCLUDE_DIR mpv/render_gl.h REQUIRED)
add_library(mpv_headers INTERFACE)
target_include_directories(mpv_headers SYSTEM INTERFACE ${QVX_MPV_INCLUDE_DIR})

find_path(QVX_CIVETWEB_INCLUDE_DIR civetweb.h REQUIRED)
find_library(QVX_CIVETWEB_LIBRARY civetweb REQUIRED)
add_library(civetweb INTERFACE)
target_include_directories(civetweb SYSTEM INTERFACE ${QVX_CIVETWEB_INCLUDE_DIR})
target_link_libraries(civetweb INTERFACE ${QVX_CIVETWEB_LIBRARY})

# Lua compiled as C++, so that a Lua error unwinds our frames.
set(QVX_LUA_MODULE lua5.4-c++ CACHE STRING "The pkg-config name of Lua 5.4 compiled as C++")
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET ${QVX_LUA_MODULE})
add_library(lua_binding INTERFACE)
target_link_libraries(lua_binding INTERFACE sol2::sol2 PkgConfig::Lua)
target_compile_definitions(lua_binding INTERFACE SOL_USING_CXX_LUA=1 SOL_ALL_SAFETIES_ON=1 SOL_PRINT_ERRORS=0)

find_path(QVX_IMGUI_DIR imgui.cpp HINTS ${deps}/imgui REQUIRED DOC "The sources of Dear ImGui 1.90.8-docking")
find_path(QVX_IMGUI_BACKENDS_DIR imgui_impl_sdl2.cpp HINTS ${QVX_IMGUI_DIR} PATH_SUFFIXES backends REQUIRED)
add_library(imgui STATIC
    ${QVX_IMGUI_DIR}/imgui.cpp
    ${QVX_IMGUI_DIR}/imgui_draw.cpp
    ${QVX_IMGUI_DIR}/imgui_tables.cpp
    ${QVX_IMGUI_DIR}/imgui_widgets.cpp
    ${QVX_IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp
    ${QVX_IMGUI_BACKENDS_DIR}/imgui_impl_sdl2.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${QVX_IMGUI_DIR} ${QVX_IMGUI_BACKENDS_DIR})
target_compile_definitions(imgui PUBLIC "IMGUI_DEFINE_MATH_OPERATORS=" IMGUI_DISABLE_DEMO_WINDOWS)
target_link_libraries(imgui PUBLIC SDL2::SDL2 ${CMAKE_DL_LIBS})

set(QVX_GLAD_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python that has the glad 2 module")
set(glad_dir ${PROJECT_BINARY_DIR}/glad)
add_custom_command(
    OUTPUT ${glad_dir}/src/gl.c ${glad_dir}/include/glad/gl.h
    COMMAND ${QVX_GLAD_PYTHON} -m glad --quiet --reproducible --api gl:core=3.3 --extensions= --out-path ${glad_dir} c
    COMMENT "Generating the OpenGL loader"
    VERBATIM)
add_library(glad STATIC ${glad_dir}/src/gl.c)
target_include_directories(glad SYSTEM PUBLIC ${glad_dir}/include)

find_file(QVX_MAIN_FONT RobotoMono-Regular.ttf HINTS ${deps}/roboto-mono REQUIRED)
find_file(QVX_ICON_FONT fontawesome-webfont.ttf PATHS /usr/share/fonts/truetype/font-awesome REQUIRED)
find_file(QVX_CJK_FONT NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED
    DOC "Noto Sans CJK: the Japanese face, or a collection that begins with it")
