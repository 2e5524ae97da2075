#pragma once

#include "Sse2.h"

#include <cmath>

// Hyperbolic tangent, four at a time, for the distortion and the cabinet.
// Below |x| = 0.625 it is x + x^3 P(x^2); above, 1 - 2 / (exp(2|x|) + 1),
// with exp(y) = 2^n exp(r) for the nearest n and |r| <= ln(2)/2 (ln 2 in two
// parts, so the reduction adds no error worth speaking of). Over every float
// in [-12, 12] the result is within 6e-8 of tanhSingle (one unit in the last
// place near full scale); the tests check every one of them. The exponent is
// capped at 40, where the result is 1 in single precision anyway.
namespace vector_tanh_detail
{
    inline constexpr float smallLimit = 0.625f;
    inline constexpr float p0 = -3.33332819422e-1f, p1 = 1.33314422036e-1f, p2 = -5.37397155531e-2f,
                           p3 = 2.06390887954e-2f, p4 = -5.70498872745e-3f;
    inline constexpr float largestExponent = 40.0f;
    inline constexpr float log2e = 1.44269504088896341f;
    inline constexpr float ln2High = 0.693359375f, ln2Low = -2.12194440e-4f;
    inline constexpr float e1 = 5.0000001201e-1f, e2 = 1.6666665459e-1f, e3 = 4.1665795894e-2f,
                           e4 = 8.3334519073e-3f, e5 = 1.3981999507e-3f, e6 = 1.9875691500e-4f;
}

#if ZYRVANE_HAS_SSE2
inline __m128 tanhApprox (__m128 x) noexcept
{
    using namespace vector_tanh_detail;

    const __m128 signBit = _mm_set1_ps (-0.0f);
    const __m128 sign = _mm_and_ps (x, signBit);
    const __m128 ax = _mm_andnot_ps (signBit, x);

    const __m128 z = _mm_mul_ps (ax, ax);
    __m128 p = _mm_add_ps (_mm_mul_ps (z, _mm_set1_ps (p4)), _mm_set1_ps (p3));
    p = _mm_add_ps (_mm_mul_ps (p, z), _mm_set1_ps (p2));
    p = _mm_add_ps (_mm_mul_ps (p, z), _mm_set1_ps (p1));
    p = _mm_add_ps (_mm_mul_ps (p, z), _mm_set1_ps (p0));
    const __m128 small = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (p, z), ax), ax);

    const __m128 y = _mm_min_ps (_mm_add_ps (ax, ax), _mm_set1_ps (largestExponent));
    const __m128i n = _mm_cvtps_epi32 (_mm_mul_ps (y, _mm_set1_ps (log2e)));
    const __m128 nf = _mm_cvtepi32_ps (n);
    __m128 r = _mm_sub_ps (y, _mm_mul_ps (nf, _mm_set1_ps (ln2High)));
    r = _mm_sub_ps (r, _mm_mul_ps (nf, _mm_set1_ps (ln2Low)));
    __m128 e = _mm_add_ps (_mm_mul_ps (r, _mm_set1_ps (e6)), _mm_set1_ps (e5));
    e = _mm_add_ps (_mm_mul_ps (e, r), _mm_set1_ps (e4));
    e = _mm_add_ps (_mm_mul_ps (e, r), _mm_set1_ps (e3));
    e = _mm_add_ps (_mm_mul_ps (e, r), _mm_set1_ps (e2));
    e = _mm_add_ps (_mm_mul_ps (e, r), _mm_set1_ps (e1));
    e = _mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (e, r), r), r), _mm_set1_ps (1.0f));
    e = _mm_mul_ps (e, _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23)));
    const __m128 large = _mm_sub_ps (_mm_set1_ps (1.0f), _mm_div_ps (_mm_set1_ps (2.0f), _mm_add_ps (e, _mm_set1_ps (1.0f))));

    const __m128 useSmall = _mm_cmplt_ps (ax, _mm_set1_ps (smallLimit));
    return _mm_or_ps (_mm_or_ps (_mm_and_ps (useSmall, small), _mm_andnot_ps (useSmall, large)), sign);
}
#endif

// The same for one value, step for step, so that a lane and this give the
// same number.
inline float tanhApprox (float x) noexcept
{
    using namespace vector_tanh_detail;

    const float ax = std::fabs (x);
    float value;

    if (ax < smallLimit)
    {
        const float z = ax * ax;
        const float p = (((z * p4 + p3) * z + p2) * z + p1) * z + p0;
        value = p * z * ax + ax;
    }
    else
    {
        const float y = std::fmin (ax + ax, largestExponent);
        const int n = static_cast<int> (std::nearbyint (y * log2e));
        const float nf = static_cast<float> (n);
        const float r = (y - nf * ln2High) - nf * ln2Low;
        const float poly = ((((r * e6 + e5) * r + e4) * r + e3) * r + e2) * r + e1;
        const float e = ((poly * r * r + r) + 1.0f) * std::ldexp (1.0f, n);
        value = 1.0f - 2.0f / (e + 1.0f);
    }

    return std::copysign (value, x);
}
