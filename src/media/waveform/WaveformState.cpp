/*
 * Packs a loudness curve for the project's state and unpacks it again. `Store` writes a count and
 * 16-bit values and compresses them; `Get` reverses this, checking both stored sizes before it
 * allocates by them.
 */
#include "media/waveform/WaveformState.h"

#include "core/util/BinaryReader.h"
#include "core/util/BinaryWriter.h"

#include <libdeflate.h>

#include <memory>

namespace {

constexpr float FullScale = 65535.f;
constexpr int CompressionLevel = 8;
/// The best that DEFLATE can do is 258 bytes in two bits.
constexpr size_t MaxCompressionRatio = 1032;

Bytes Deflate(std::span<const uint8_t> bytes)
{
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(CompressionLevel), libdeflate_free_compressor);
    // The bound covers the worst case, so compression cannot run out of room; the resize then cuts
    // the buffer to the bytes written.
    Bytes packed(libdeflate_deflate_compress_bound(compressor.get(), bytes.size()));
    packed.resize(
        libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), packed.data(), packed.size()));
    return packed;
}

/// Empty unless it comes to exactly `size` bytes.
Bytes Inflate(std::span<const uint8_t> packed, size_t size)
{
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    Bytes bytes(size);
    if (libdeflate_deflate_decompress(decompressor.get(), packed.data(), packed.size(), bytes.data(), size, nullptr) !=
        LIBDEFLATE_SUCCESS) {
        return {};
    }
    return bytes;
}

} // namespace

void WaveformState::Store(std::span<const float> samples)
{
    BinaryWriter writer;
    writer.WriteCompactSize(samples.size());
    for (const float sample : samples) {
        // The cast truncates: 0.5 becomes 32767 and reads back as about 0.49999. A sample outside
        // 0 to 1 would not fit the type.
        writer.Write(static_cast<uint16_t>(sample * FullScale));
    }
    const Bytes image = std::move(writer).Take();
    // Raw DEFLATE does not record its unpacked size, so `Get` needs it from here.
    UncompressedSize = image.size();
    BinSamples = Deflate(image);
}

std::vector<float> WaveformState::Get() const
{
    const size_t maxSize = BinSamples.size() * MaxCompressionRatio;
    // 100 packed bytes can yield at most 103,200, so a larger size must be damage and is refused
    // before `Inflate` allocates it.
    if (UncompressedSize == 0 || UncompressedSize > maxSize) {
        return {};
    }
    const Bytes image = Inflate(BinSamples, UncompressedSize);
    BinaryReader reader(image);
    const size_t count = reader.ReadCompactSize();
    // The count comes from the unpacked data and is bounded too; with those 100 bytes, it may not
    // exceed 51,600.
    if (count > maxSize / sizeof(uint16_t)) {
        return {};
    }

    // Values that the image lacks read as 0.
    std::vector<float> samples(count);
    for (float& sample : samples) {
        sample = reader.Read<uint16_t>() / FullScale;
    }
    return samples;
}
