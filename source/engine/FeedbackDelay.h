#pragma once

#include "EffectTypes.h"

// Tone of the echoes: "cutoff" 0 leaves them bright (20 kHz), 1 dark (200 Hz).
float toneCutoffFrequency (float cutoff) noexcept;

// Delay length in samples for a time in seconds; the lines hold it to
// 0 .. maximumDelaySamples.
float delayLengthSamples (float sampleRate, float seconds) noexcept;

// The two delay lines and the low-pass filters that colour their output.
struct FeedbackDelayPath
{
    EffectDelayLine& lineLeft;
    EffectDelayLine& lineRight;
    EffectFilter& toneLeft;
    EffectFilter& toneRight;
};

// The stereo feedback delay over a stretch of both sides, in place, sample
// by sample: each echo is read before the sample that may follow it is
// written. The lines record the input and their own filtered output whether
// or not the echoes are mixed in, so they sound at once when the mix is
// switched on. Returns the largest magnitude written into either line.
float processFeedbackDelay (float* left, float* right, int numSamples, float feedback, float mix, bool mixOn,
                            FeedbackDelayPath& path) noexcept;
