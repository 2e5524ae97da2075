// The functions the engine evaluates its own way instead of calling the C
// library, checked on every single-precision input they can meet, together
// with the shortcut that skips the envelope's power on straight segments.

#include "engine/Envelope.h"
#include "engine/Tanh.h"
#include "engine/VectorSine.h"
#include "engine/VectorTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    float fromBits (std::uint32_t bits)
    {
        float f;
        std::memcpy (&f, &bits, sizeof f);
        return f;
    }

    struct Worst
    {
        double difference = 0.0;
        float at = 0.0f;
        std::int64_t lanesDisagree = 0;
    };

    // Runs `vectorised` and `scalar` over every float from 0 up to `last`,
    // four at a time, and keeps the largest distance from `library`.
    template <typename Vectorised, typename Scalar, typename Library>
    Worst overEveryFloat (float last, Vectorised vectorised, Scalar scalar, Library library)
    {
        Worst worst;
        alignas (16) float in[4], out[4];
        std::uint32_t bits = 0;

        for (bool done = false; ! done;)
        {
            int n = 0;
            for (; n < 4; ++n, ++bits)
            {
                in[n] = fromBits (bits);
                if (in[n] > last)
                {
                    done = true;
                    break;
                }
            }

            for (int k = n; k < 4; ++k)
                in[k] = 0.0f;

            vectorised (in, out);

            for (int k = 0; k < n; ++k)
            {
                if (out[k] != scalar (in[k]))
                    ++worst.lanesDisagree;

                const double difference = std::abs ((double) out[k] - (double) library (in[k]));
                if (difference > worst.difference)
                    worst = { difference, in[k], worst.lanesDisagree };
            }
        }

        return worst;
    }
}

TEST (Approximations, SineOfPhaseIsWithinOneUnitOfTheLibrarySineForEveryPhase)
{
    // Phases only ever lie in [0, 1).
    const auto worst = overEveryFloat (
        std::nextafter (1.0f, 0.0f),
        [] (const float* in, float* out) { _mm_store_ps (out, sineOfPhase (_mm_load_ps (in))); },
        [] (float x) { return sineOfPhase (x); },
        [] (float x) { return std::sin (6.2831855f * x); });

    EXPECT_LE (worst.difference, 6.0e-8) << "at phase " << worst.at;
    EXPECT_EQ (worst.lanesDisagree, 0) << "a lane and the one-at-a-time version must give the same number";
}

TEST (Approximations, TanhIsWithinOneUnitOfTanhSingleForEveryInputTheStagesMeet)
{
    // The stages' inputs stay well inside [-12, 12]; the function is odd, and
    // both sides are checked.
    for (float sign : { 1.0f, -1.0f })
    {
        const auto worst = overEveryFloat (
            12.0f,
            [sign] (const float* in, float* out) {
                _mm_store_ps (out, tanhApprox (_mm_mul_ps (_mm_load_ps (in), _mm_set1_ps (sign))));
                for (int k = 0; k < 4; ++k)
                    out[k] *= sign;
            },
            [sign] (float x) { return sign * tanhApprox (sign * x); },
            [] (float x) { return tanhSingle (x); });

        EXPECT_LE (worst.difference, 6.0e-8) << "at " << sign * worst.at;
        EXPECT_EQ (worst.lanesDisagree, 0) << "a lane and the one-at-a-time version must give the same number";
    }

    // Beyond the range both are 1, and the signs and zeros come out right.
    for (float x : { 12.5f, 40.0f, 1.0e6f, std::numeric_limits<float>::infinity() })
    {
        EXPECT_EQ (tanhApprox (x), 1.0f) << x;
        EXPECT_EQ (tanhApprox (-x), -1.0f) << -x;
    }

    EXPECT_TRUE (std::signbit (tanhApprox (-0.0f)));
    EXPECT_EQ (tanhApprox (0.0f), 0.0f);
}

TEST (Approximations, AStraightEnvelopeSegmentNeedsNoPower)
{
    // The envelope skips the power where the exponent is 1, which is exact
    // only if pow(x, 1) is x itself for every float in [0, 1]: the curve of
    // tension 0 must equal the plain formula clamp(x)^exp(-1.6 * 0) there.
    std::int64_t different = 0;
    for (std::uint32_t bits = 0; fromBits (bits) <= 1.0f; ++bits)
    {
        const float x = fromBits (bits);
        if (envelopeShapeWithExponent (x, envelopeCurveExponent (0.0f)) != std::pow (x, std::exp (-1.6f * 0.0f)))
            ++different;
    }

    EXPECT_EQ (different, 0);
    EXPECT_EQ (envelopeCurveExponent (0.0f), 1.0f) << "tension 0 gives the exponent 1 exactly";
}
