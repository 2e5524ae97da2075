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

// One sample of the stereo feedback delay. The lines record the input and
// their own filtered output whether or not the echoes are mixed in, so they
// sound at once when the mix is switched on.
StereoSample processFeedbackDelay (StereoSample in, float feedback, float mix, bool mixOn,
                                   FeedbackDelayPath& path) noexcept;
