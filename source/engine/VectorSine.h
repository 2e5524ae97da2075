#pragma once

#include "Sse2.h"

#include <cmath>

// sin(2 pi x) for phases x in [0, 1), four at a time, for the sine
// oscillators. The argument is formed as the single-precision product
// 6.2831855f * x, as a plain std::sin(6.2831855f * x) would have it; it is
// then reduced by the nearest multiple of pi/2 (in three parts, so the
// reduction adds no error worth speaking of) and evaluated with short
// polynomials for sine and cosine on [-pi/4, pi/4]. Over every float phase
// in [0, 1) the result is within 6e-8 (one unit in the last place near
// full scale) of the C library's sinf; the tests check every one of them.
//
// The pitch path (vibrato) keeps std::sin: its value feeds the phase step,
// where a difference would accumulate for the rest of the note. Here a
// difference stays in its own sample.
namespace vector_sine_detail
{
    inline constexpr float twoPi = 6.2831855f;
    inline constexpr float twoOverPi = 0.63661975f;
    inline constexpr float halfPiHigh = 1.5703125f;                  // pi/2 in three parts, the first
    inline constexpr float halfPiMiddle = 4.837512969970703125e-4f;  // two with few enough bits that
    inline constexpr float halfPiLow = 7.54978995489188216e-8f;      // n * part is exact for n <= 4
    inline constexpr float s1 = -1.6666654611e-1f, s2 = 8.3321608736e-3f, s3 = -1.9515295891e-4f;
    inline constexpr float c1 = 4.166664568298827e-2f, c2 = -1.388731625493765e-3f, c3 = 2.443315711809948e-5f;
}

#if ZYRVANE_HAS_SSE2
// Four phases in, four sines out.
inline __m128 sineOfPhase (__m128 phase) noexcept
{
    using namespace vector_sine_detail;

    const __m128 a = _mm_mul_ps (phase, _mm_set1_ps (twoPi));
    const __m128i quadrant = _mm_cvtps_epi32 (_mm_mul_ps (a, _mm_set1_ps (twoOverPi)));  // nearest
    const __m128 n = _mm_cvtepi32_ps (quadrant);

    __m128 r = _mm_sub_ps (a, _mm_mul_ps (n, _mm_set1_ps (halfPiHigh)));
    r = _mm_sub_ps (r, _mm_mul_ps (n, _mm_set1_ps (halfPiMiddle)));
    r = _mm_sub_ps (r, _mm_mul_ps (n, _mm_set1_ps (halfPiLow)));
    const __m128 z = _mm_mul_ps (r, r);

    __m128 sine = _mm_add_ps (_mm_mul_ps (z, _mm_set1_ps (s3)), _mm_set1_ps (s2));
    sine = _mm_add_ps (_mm_mul_ps (sine, z), _mm_set1_ps (s1));
    sine = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (sine, z), r), r);

    __m128 cosine = _mm_add_ps (_mm_mul_ps (z, _mm_set1_ps (c3)), _mm_set1_ps (c2));
    cosine = _mm_add_ps (_mm_mul_ps (cosine, z), _mm_set1_ps (c1));
    cosine = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_mul_ps (cosine, z), z), _mm_mul_ps (z, _mm_set1_ps (0.5f))),
                         _mm_set1_ps (1.0f));

    // Odd quadrants take the cosine; quadrants 2 and 3 change the sign.
    const __m128 odd = _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (quadrant, _mm_set1_epi32 (1)), _mm_set1_epi32 (1)));
    const __m128 value = _mm_or_ps (_mm_and_ps (odd, cosine), _mm_andnot_ps (odd, sine));
    const __m128i negate = _mm_slli_epi32 (_mm_and_si128 (quadrant, _mm_set1_epi32 (2)), 30);
    return _mm_xor_ps (value, _mm_castsi128_ps (negate));
}
#endif

// The same for one phase, step for step, so that a lane and this give the
// same number.
inline float sineOfPhase (float phase) noexcept
{
    using namespace vector_sine_detail;

    const float a = phase * twoPi;
    const int quadrant = static_cast<int> (std::nearbyint (a * twoOverPi));  // nearest, ties to even, as the lanes do
    const float n = static_cast<float> (quadrant);

    float r = a - n * halfPiHigh;
    r = r - n * halfPiMiddle;
    r = r - n * halfPiLow;
    const float z = r * r;

    const float sine = ((z * s3 + s2) * z + s1) * z * r + r;
    const float cosine = (((z * c3 + c2) * z + c1) * z * z - z * 0.5f) + 1.0f;

    const float value = (quadrant & 1) != 0 ? cosine : sine;
    return (quadrant & 2) != 0 ? -value : value;
}

// sin(2 pi x) over a run of phases, in place of each phase.
inline void sineOfPhases (float* values, int count) noexcept
{
    int i = 0;

#if ZYRVANE_HAS_SSE2
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (values + i, sineOfPhase (_mm_loadu_ps (values + i)));
#endif

    for (; i < count; ++i)
        values[i] = sineOfPhase (values[i]);
}
