/*
 * Checks tanhSingle against the exact hyperbolic tangent and pins its special inputs. The exact
 * value is taken as std::tanh in long double, rounded once to float. ulpDistance maps float bit
 * patterns onto one ordered integer line, so that differences count representable floats.
 */
#include "engine/Tanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    // Distance in units in the last place between two finite floats of the same sign.
    std::int64_t ulpDistance (float a, float b)
    {
        std::int32_t ia, ib;
        std::memcpy (&ia, &a, sizeof ia);
        std::memcpy (&ib, &b, sizeof ib);
        // This maps negative floats below the positive ones in order. For example, -0.0 has the
        // bits of INT32_MIN and maps to 0, the same as +0.0.
        if (ia < 0) ia = std::numeric_limits<std::int32_t>::min() - ia;
        if (ib < 0) ib = std::numeric_limits<std::int32_t>::min() - ib;
        // The subtraction is done in 64 bits because the two 32-bit values can be up to 2^32
        // apart.
        return std::llabs ((std::int64_t) ia - (std::int64_t) ib);
    }
}

TEST (TanhSingle, WithinOneUlpOfTheExactValueAcrossItsRange)
{
    // Every 61st float from 2^-30 to 12, both signs: the exact tanh, from
    // long double and rounded once, is the reference.
    std::int64_t worst = 0;
    float worstAt = 0.0f;
    std::uint32_t bits;
    const float start = 0x1p-30f;
    std::memcpy (&bits, &start, sizeof bits);

    // Positive floats order like their bit patterns, so adding 61 to the bits steps 61 floats up
    // until x passes 12.
    for (;; bits += 61)
    {
        float x;
        std::memcpy (&x, &bits, sizeof x);
        if (x > 12.0f)
            break;

        for (const float v : { x, -x })
        {
            const auto exact = static_cast<float> (std::tanh (static_cast<long double> (v)));
            const auto d = ulpDistance (tanhSingle (v), exact);
            if (d > worst)
            {
                worst = d;
                worstAt = v;
            }
        }
    }

    EXPECT_LE (worst, 1) << "at " << worstAt;
}

TEST (TanhSingle, EdgesOfTheRange)
{
    EXPECT_EQ (tanhSingle (0.0f), 0.0f);
    EXPECT_TRUE (std::signbit (tanhSingle (-0.0f)));
    // Tiny inputs must come back unchanged, denormals included.
    EXPECT_EQ (tanhSingle (1e-30f), 1e-30f);
    EXPECT_EQ (tanhSingle (-1e-30f), -1e-30f);
    // At 9.5 the exact tanh already rounds to exactly 1.0f.
    EXPECT_EQ (tanhSingle (9.5f), 1.0f);
    EXPECT_EQ (tanhSingle (-400.0f), -1.0f);
    EXPECT_EQ (tanhSingle (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (tanhSingle (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (tanhSingle (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ (tanhSingle (std::numeric_limits<float>::denorm_min()), std::numeric_limits<float>::denorm_min());
}
