/*
 * Round-trips sample vectors through a waveform cache, then gives its reader hand-made caches,
 * some of them damaged. CacheOf wraps raw bytes in a valid uncompressed stream, so a test can
 * spell out the stored image and then change only the size claimed for it.
 */
#include "media/waveform/WaveformState.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A cache whose DEFLATE stream is one block without compression.
WaveformState CacheOf(const Bytes& image)
{
    const auto size = static_cast<uint8_t>(image.size());
    // A final stored block: its length in two bytes, low first, then the complement. Five bytes
    // give 05 00 FA FF, so an image must stay under 256 bytes.
    WaveformState state{.BinSamples = {0x01, size, 0x00, static_cast<uint8_t>(~size), 0xFF}, .UncompressedSize = size};
    std::ranges::copy(image, std::back_inserter(state.BinSamples));
    return state;
}

TEST(WaveformState, GivesBackWhatWasStored)
{
    // Hours of silence compress as far as anything can.
    for (const auto& samples : {std::vector<float>(), {0.f, 0.3333f, 1.f}, std::vector<float>(2'000'000)}) {
        WaveformState state;
        state.Store(samples);
        EXPECT_TRUE(std::ranges::equal(state.Get(), samples, [](float read, float stored) {
            return read <= stored && stored - read < 1.f / 65535;
        })) << samples.size();
    }
}

TEST(WaveformState, ReadsTheStoredFormatWithMissingValuesAsZero)
{
    // Three values are announced but two follow, low byte first: 00 80 is 32768.
    EXPECT_THAT(CacheOf({3, 0xFF, 0xFF, 0x00, 0x80}).Get(), ElementsAre(1.f, 32768.f / 65535, 0.f));
}

TEST(WaveformState, ADamagedCacheIsEmptyWhateverSizeItClaims)
{
    WaveformState state = CacheOf({1, 0xFF, 0xFF});
    for (const uint64_t size : {0ull, 2ull, 4ull, 1ull << 60}) {
        state.UncompressedSize = size;
        EXPECT_THAT(state.Get(), IsEmpty()) << size;
    }
    EXPECT_EQ(CacheOf({0xFF, 0xFF, 0xFF, 0xFF}).Get().size(), 0u);
}

} // namespace
