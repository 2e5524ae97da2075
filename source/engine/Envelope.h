#pragma once

#include <algorithm>
#include <cmath>

// The exponent of an envelope curve: exp(-1.6 * tension). Tension 0 gives 1,
// a straight line; positive tension an exponent below 1, a curve that moves
// fast first; negative tension one above 1, a curve that starts slowly.
inline float envelopeCurveExponent (float tension) noexcept
{
    return std::exp (-1.6f * tension);
}

// clamp(x, 0, 1) raised to the curve's exponent. pow(x, 1) is x itself for
// every float x in [0, 1], so a straight curve skips the power.
inline float envelopeShapeWithExponent (float x, float exponent) noexcept
{
    const float clamped = std::clamp (x, 0.0f, 1.0f);
    return exponent == 1.0f ? clamped : std::pow (clamped, exponent);
}

// The curve of every envelope segment: clamp(x, 0, 1) ^ exp(-1.6 * tension).
inline float envelopeShape (float x, float tension) noexcept
{
    return envelopeShapeWithExponent (x, envelopeCurveExponent (tension));
}

struct EnvelopeSettings
{
    float delay = 0.0f;
    float attack = 0.0f;
    float hold = 0.0f;
    float decay = 0.0f;
    float sustainTime = 0.0f;
    float release = 0.0f;
    float tensionA = 0.0f;
    float tensionD = 0.0f;
    float tensionR = 0.0f;
};

inline bool operator== (const EnvelopeSettings& a, const EnvelopeSettings& b) noexcept
{
    return a.delay == b.delay && a.attack == b.attack && a.hold == b.hold && a.decay == b.decay
        && a.sustainTime == b.sustainTime && a.release == b.release
        && a.tensionA == b.tensionA && a.tensionD == b.tensionD && a.tensionR == b.tensionR;
}

// Sets `postHold` once the key is up and delay, attack and hold have all
// passed: the one step of the envelope that changes its state.
inline void enterPostHoldWhenDue (const EnvelopeSettings& s, bool gate, float t, bool& postHold) noexcept
{
    if (! gate && ! postHold && t >= s.delay + s.attack + s.hold)
        postHold = true;
}

// The exponents of an envelope's three curves, worked out once a block
// rather than once a sample.
struct EnvelopeCurves
{
    float attack = 1.0f;
    float decay = 1.0f;  // decay and sustain time share the decay tension
    float release = 1.0f;

    static EnvelopeCurves of (const EnvelopeSettings& s) noexcept
    {
        return { envelopeCurveExponent (s.tensionA), envelopeCurveExponent (s.tensionD), envelopeCurveExponent (s.tensionR) };
    }
};

// Level of an envelope for the current sample, after its clocks have advanced.
// `time` counts since the note-on; `postHoldTime` since the envelope entered
// its post-hold stages. Sets `postHold` once the key is up and delay, attack
// and hold have all passed. While the key is held the level stays at 1 after
// the attack; decay (to 0.55), sustain time (to 0.2) and release (to 0) run
// only after the note-off.
inline float envelopeLevel (const EnvelopeSettings& s, const EnvelopeCurves& curves, bool gate,
                            float t, float p, bool& postHold) noexcept
{
    enterPostHoldWhenDue (s, gate, t, postHold);

    // The comparisons are strict so that a stage of length zero is skipped
    // and every division below has a positive divisor.
    if (postHold)
    {
        if (p < s.decay)
            return 1.0f - 0.45f * envelopeShapeWithExponent (p / s.decay, curves.decay);

        if (p - s.decay < s.sustainTime)
        {
            constexpr float sustainDrop = 0.55f - 0.2f;
            return 0.55f - sustainDrop * envelopeShapeWithExponent ((p - s.decay) / s.sustainTime, curves.decay);
        }

        const float releaseLength = std::max (s.release, 0.001f);
        return (1.0f - envelopeShapeWithExponent ((p - s.decay - s.sustainTime) / releaseLength, curves.release)) * 0.2f;
    }

    if (t < s.delay)
        return 0.0f;

    if (t - s.delay < s.attack)
        return envelopeShapeWithExponent ((t - s.delay) / s.attack, curves.attack);

    return 1.0f;
}

// The same, working out the curves' exponents on the spot.
inline float envelopeLevel (const EnvelopeSettings& s, bool gate, float t, float p, bool& postHold) noexcept
{
    return envelopeLevel (s, EnvelopeCurves::of (s), gate, t, p, postHold);
}
