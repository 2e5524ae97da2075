#pragma once

#include <juce_dsp/juce_dsp.h>

// The framework objects the effects chain is built from. Each one is
// prepared for a single channel; left and right use separate objects.
using EffectFilter = juce::dsp::StateVariableTPTFilter<float>;
using EffectDelayLine = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

// Longest delay the lines can hold: 0.5 s at 192 kHz.
inline constexpr int maximumDelaySamples = 96000;

// One sample of the stereo signal as it travels through the per-sample stages.
struct StereoSample
{
    float left = 0.0f;
    float right = 0.0f;
};
