/*
 * Encodes a bitmap as PNG in memory and writes the file only once that has succeeded, so a failed
 * encoding leaves the path untouched.
 */
#include "core/util/Png.h"

#include <stb_image_write.h>

namespace Util {

std::error_code WritePng(const std::filesystem::path& path, const Bitmap& bitmap)
{
    const int stride = bitmap.width * Bitmap::Channels;
    // A bitmap of 2 by 2 must hold exactly 16 bytes, or the encoder would read past its end.
    if (bitmap.width < 1 || bitmap.height < 1 || std::ssize(bitmap.pixels) != ptrdiff_t{stride} * bitmap.height) {
        return std::make_error_code(std::errc::invalid_argument);
    }

    const auto append = [](void* context, void* data, int size) {
        Bytes& png = *static_cast<Bytes*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        png.insert(png.end(), bytes, bytes + size);
    };
    Bytes png;
    // PNG stores the top row first. This switch is global to the library and stays on afterwards.
    stbi_flip_vertically_on_write(true);
    if (!stbi_write_png_to_func(append, &png, bitmap.width, bitmap.height, Bitmap::Channels, bitmap.pixels.data(),
                                stride)) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    return WriteBytes(path, png);
}

} // namespace Util
