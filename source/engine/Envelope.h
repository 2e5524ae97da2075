#pragma once

#include <algorithm>
#include <cmath>

// The curve of every envelope segment: clamp(x, 0, 1) ^ exp(-1.6 * tension).
// Tension 0 is a straight line, positive tension moves fast first, negative
// tension starts slowly.
inline float envelopeShape (float x, float tension) noexcept
{
    const float clamped = std::clamp (x, 0.0f, 1.0f);
    return std::pow (clamped, std::exp (-1.6f * tension));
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

// Level of an envelope for the current sample, after its clocks have advanced.
// `time` counts since the note-on; `postHoldTime` since the envelope entered
// its post-hold stages. Sets `postHold` once the key is up and delay, attack
// and hold have all passed. While the key is held the level stays at 1 after
// the attack; decay (to 0.55), sustain time (to 0.2) and release (to 0) run
// only after the note-off.
inline float envelopeLevel (const EnvelopeSettings& s, bool gate,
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
            constexpr float sustainDrop = 0.55f - 0.2f;
            return 0.55f - sustainDrop * envelopeShape ((p - s.decay) / s.sustainTime, s.tensionD);
        }

        const float releaseLength = std::max (s.release, 0.001f);
        return (1.0f - envelopeShape ((p - s.decay - s.sustainTime) / releaseLength, s.tensionR)) * 0.2f;
    }

    if (t < s.delay)
        return 0.0f;

    if (t - s.delay < s.attack)
        return envelopeShape ((t - s.delay) / s.attack, s.tensionA);

    return 1.0f;
}
