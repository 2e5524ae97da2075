/*
 * Turns integer lattice coordinates and a seed into 32-bit hashes, then maps them to floats in [0,
 * 1). valueNoise blends the four cell values around a point with a smoothstep weight. fractalNoise
 * layers several valueNoise lookups at rising frequency, each with its own seed, and lineNoise
 * samples a single row. Every function is pure and keeps no state.
 */
#include "Noise.h"

#include <cmath>

namespace artwork
{
    // Signed coordinates are cast to unsigned, so negative cells wrap and hash like any other. All
    // multiplies rely on defined unsigned wrap-around.
    std::uint32_t hashCell (std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        auto h = seed * 0x9E3779B9u;
        h ^= static_cast<std::uint32_t> (x) * 0x85EBCA6Bu;
        h = (h << 13) | (h >> 19);
        h ^= static_cast<std::uint32_t> (y) * 0xC2B2AE35u;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }

    float cellRandom (std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        // Keeps the top 24 bits and scales them by 2^-24, giving k/16777216 for k from 0 to
        // 16777215. Every result is exact in a float and stays below 1.
        return static_cast<float> (hashCell (x, y, seed) >> 8) * (1.0f / 16777216.0f);
    }

    // 3t²−2t³ has zero slope at t = 0 and t = 1, so neighbouring cells join without creases. For
    // example, t = 0.5 gives 0.5.
    static float smooth (float t) { return t * t * (3.0f - 2.0f * t); }

    float valueNoise (float x, float y, std::uint32_t seed)
    {
        // floor, rather than truncation, sends negative coordinates to the cell on the left. For
        // example, x = −0.25 gives cell −1 with a fraction of 0.75.
        const auto fx = std::floor (x);
        const auto fy = std::floor (y);
        const auto ix = static_cast<std::int32_t> (fx);
        const auto iy = static_cast<std::int32_t> (fy);
        const auto tx = smooth (x - fx);
        const auto ty = smooth (y - fy);

        const auto a = cellRandom (ix, iy, seed);
        const auto b = cellRandom (ix + 1, iy, seed);
        const auto c = cellRandom (ix, iy + 1, seed);
        const auto d = cellRandom (ix + 1, iy + 1, seed);

        const auto top = a + (b - a) * tx;
        const auto bottom = c + (d - c) * tx;
        return top + (bottom - top) * ty;
    }

    float fractalNoise (float x, float y, int octaves, std::uint32_t seed, float gain)
    {
        float sum = 0.0f, amplitude = 1.0f, total = 0.0f;

        for (int i = 0; i < octaves; ++i)
        {
            // Each octave offsets the seed by 101 so its pattern is independent of the others. The
            // 2.03 factor and the offsets keep the lattice points of successive octaves from
            // lining up.
            sum += amplitude * valueNoise (x, y, seed + static_cast<std::uint32_t> (i) * 101u);
            total += amplitude;
            amplitude *= gain;
            x = x * 2.03f + 17.1f;
            y = y * 2.03f + 5.3f;
        }

        // Dividing by the sum of the amplitudes keeps the result in [0, 1]: three octaves at gain
        // 0.5 sum to 1.75. octaves must be at least 1, or sum and total are both 0.
        return sum / total;
    }

    float lineNoise (float x, std::uint32_t seed)
    {
        // At y = 0.5 the weight between rows 0 and 1 is exactly one half.
        return valueNoise (x, 0.5f, seed);
    }
}  // namespace artwork
