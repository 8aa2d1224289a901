#pragma once

#include "core/util/Bytes.h"

#include <filesystem>
#include <system_error>

/// RGBA pixels as OpenGL reads them: four bytes each, the bottom row first.
struct Bitmap
{
    static constexpr int Channels = 4;

    int width = 0;
    int height = 0;
    Bytes pixels;
};

namespace Util {

/// Fails also for a bitmap without pixels.
[[nodiscard]] std::error_code WritePng(const std::filesystem::path& path, const Bitmap& bitmap);

} // namespace Util
