#pragma once

#include "core/util/Png.h"

#include <gmock/gmock.h>

#include <array>

/// Red, green, blue and alpha of a pixel, with `y` counted from the top.
inline std::array<double, Bitmap::Channels> PixelAt(const Bitmap& bitmap, int x, int y)
{
    std::array<double, Bitmap::Channels> pixel{};
    const auto start = static_cast<size_t>((bitmap.height - 1 - y) * bitmap.width + x) * pixel.size();
    for (size_t channel = 0; channel < pixel.size(); ++channel) {
        pixel[channel] = bitmap.pixels.at(start + channel);
    }
    return pixel;
}

/// Allows for a driver's rounding.
inline auto IsColor(double red, double green, double blue, double alpha = 255)
{
    return testing::Pointwise(testing::DoubleNear(2), std::array{red, green, blue, alpha});
}
