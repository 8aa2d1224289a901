#pragma once

#include "core/state/Reflect.h"
#include "core/util/Bytes.h"

#include <span>
#include <string>
#include <vector>

/// The project's cached loudness curve.
struct WaveformState
{
    static constexpr const char* TypeName = "WaveformState";
    static constexpr const char* InstanceName = "WaveformState";

    std::string Filename; ///< The media that the curve belongs to.
    Bytes BinSamples;     ///< Raw DEFLATE of a compact count and that many 16-bit values.
    uint64_t UncompressedSize = 0;

    QVX_REFLECT(Filename, BinSamples, UncompressedSize);

    /// The samples run from 0 to 1.
    void Store(std::span<const float> samples);
    /// Empty when the cache is damaged.
    std::vector<float> Get() const;
};
