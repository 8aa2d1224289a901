/*
 * Produces a run of well-spread colours from one shared hue. Seeding uses a throwaway generator
 * for a single starting hue, and each later request only advances that hue. Without seeding, the
 * run starts from hue 0.
 */
#include "core/util/RandomColor.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace Util {
namespace {

/// The PCG32 generator (XSH-RR), seeded through the MurmurHash3 finalizer.
class Pcg32
{
public:
    explicit Pcg32(uint32_t seed)
    {
        const uint64_t first = Scramble(2 * uint64_t{seed} + 1);
        // The increment must be odd for the generator to reach its full period, and the state
        // below depends on it.
        increment = 2 * Fold(first) + 1;
        state = (Fold(Scramble(first)) + increment) * Multiplier + increment;
    }

    /// Uniform in [0, 1).
    float NextFloat()
    {
        const uint64_t old = state;
        state = old * Multiplier + increment;
        const uint32_t bits = std::rotr(static_cast<uint32_t>(old >> 45 ^ old >> 27), static_cast<int>(old >> 59));
        // The top 23 bits fill the mantissa of 1.0, giving a number in [1, 2). For example,
        // 0x80000000 gives 1.5 and so 0.5.
        return std::bit_cast<float>(std::bit_cast<uint32_t>(1.f) | bits >> 9) - 1.f;
    }

private:
    static constexpr uint64_t Multiplier = 0x5851f42d4c957f2d;

    static uint64_t Fold(uint64_t value) { return value ^ value >> 33; }
    static uint64_t Scramble(uint64_t value) { return Fold(value * 0xff51afd7ed558ccd) * 0xc4ceb9fe1a85ec53; }

    uint64_t state;
    uint64_t increment;
};

constexpr float GoldenRatioStep = 0.618034f;

float hue = 0.f;

} // namespace

void SeedRandom()
{
    hue = Pcg32(static_cast<uint32_t>(std::time(nullptr))).NextFloat();
}

ImU32 NextRandomColor(float saturation, float value, float alpha)
{
    hue = std::fmod(hue + GoldenRatioStep, 1.f);
    return ImColor::HSV(hue, saturation, value, alpha);
}

} // namespace Util
