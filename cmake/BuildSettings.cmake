# The values that are fixed when the program is built; src/core/BuildSettings.h declares them.

set(QVX_BUILD_IDENTIFIER "" CACHE STRING "Shown after the version; by default the short git revision")
set(QVX_RELEASE_PAGE_URL "https://quorvex.example/releases" CACHE STRING "What the about window's button opens")

set(ffmpeg_release https://github.com/BtbN/FFmpeg-Builds/releases/download/latest)
set(QVX_FFMPEG_DOWNLOAD_URL ${ffmpeg_release}/ffmpeg-master-latest-linux64-gpl.tar.xz CACHE STRING
    "A tar archive with the ffmpeg program two folders deep")
set(QVX_FFMPEG_CHECKSUM ${ffmpeg_release}/checksums.sha256 CACHE STRING
    "That archive's SHA-256 digest, or the address of a list in sha256sum's format that holds it")

function(qvx_ask_git result)
    execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(${result} ${output} PARENT_SCOPE)
endfunction()

if(NOT QVX_BUILD_IDENTIFIER)
    qvx_ask_git(QVX_BUILD_IDENTIFIER rev-parse --short HEAD)
    qvx_ask_git(head_log rev-parse --path-format=absolute --git-path logs/HEAD)
    if(EXISTS "${head_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
    endif()
endif()
if(NOT QVX_BUILD_IDENTIFIER)
    set(QVX_BUILD_IDENTIFIER unknown)
endif()

configure_file(${PROJECT_SOURCE_DIR}/src/core/BuildSettings.cpp.in ${PROJECT_BINARY_DIR}/BuildSettings.cpp @ONLY)
