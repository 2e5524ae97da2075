#pragma once

#include <cmath>

// Single-precision hyperbolic tangent, evaluated in double precision through
// exp and rounded once. It is within one unit in the last place of the exact
// value (the C library's tanhf allows itself two) and takes a fraction of
// tanhf's time, which matters at six calls per sample in the distortion.
inline float tanhSingle (float x) noexcept
{
    const float magnitude = std::fabs (x);

    // Below 2^-12, tanh(x) rounds to x itself; there exp(2x) - 1 would lose
    // the digits that matter.
    if (magnitude < 0x1p-12f)
        return x;

    // From about 9.01 on, tanh(x) rounds to 1.
    if (magnitude > 10.0f)
        return std::copysign (1.0f, x);

    const double e = std::exp (2.0 * static_cast<double> (x));
    return static_cast<float> ((e - 1.0) / (e + 1.0));
}
