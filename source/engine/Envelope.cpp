/*
 * Computes envelope curves and levels out of line. The steps match the header's inline functions,
 * but the curve exponent is worked out again on every call.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

float envelopeShape (float x, float tension) noexcept
{
    const float clamped = std::clamp (x, 0.0f, 1.0f);
    // Tension 0 gives an exponent of 1 and returns x unchanged. Tension 1 gives exp(-1.6), about
    // 0.2, so an x of 0.5 maps to about 0.87.
    return std::pow (clamped, std::exp (-1.6f * tension));
}

float envelopeLevel (const EnvelopeSettings& s, bool gate,
                     float t, float p, bool& postHold) noexcept
{
    if (! gate && ! postHold && t >= s.delay + s.attack + s.hold)
        postHold = true;

    // The comparisons are strict so that a stage of length zero is skipped
    // and every division below has a positive divisor.
    if (postHold)
    {
        if (p < s.decay)
            return 1.0f - 0.45f * envelopeShape (p / s.decay, s.tensionD);

        if (p - s.decay < s.sustainTime)
        {
            // Decay ends at 0.55; the sustain-time stage falls a further 0.35 from there to 0.2,
            // where release takes over.
            constexpr float sustainDrop = 0.55f - 0.2f;
            return 0.55f - sustainDrop * envelopeShape ((p - s.decay) / s.sustainTime, s.tensionD);
        }

        // The 1 ms floor keeps the divisor positive when release is 0, so the level then falls to
        // 0 within 1 ms.
        const float releaseLength = std::max (s.release, 0.001f);
        return (1.0f - envelopeShape ((p - s.decay - s.sustainTime) / releaseLength, s.tensionR)) * 0.2f;
    }

    if (t < s.delay)
        return 0.0f;

    if (t - s.delay < s.attack)
        return envelopeShape ((t - s.delay) / s.attack, s.tensionA);

    return 1.0f;
}
