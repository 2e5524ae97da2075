#pragma once

#include <cstdint>

// Deterministic procedural noise: integer hashing only, so the same seed gives
// the same texture on every machine and every run.
namespace artwork
{
    std::uint32_t hashCell (std::int32_t x, std::int32_t y, std::uint32_t seed);

    // Uniform value in [0, 1) for one lattice cell.
    float cellRandom (std::int32_t x, std::int32_t y, std::uint32_t seed);

    // Smoothly interpolated lattice noise in [0, 1].
    float valueNoise (float x, float y, std::uint32_t seed);

    // Sum of octaves of value noise, normalised back to [0, 1].
    float fractalNoise (float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f);

    // One-dimensional value noise in [0, 1].
    float lineNoise (float x, std::uint32_t seed);
}  // namespace artwork
