#pragma once

#include "ParameterSource.h"

#include <juce_dsp/juce_dsp.h>

// Folds the reverb time (0.05 .. 5 s) and size (0 .. 1) into the reverb's
// one room size, held to 0.08 .. 0.92.
float reverbRoomSize (float time, float size) noexcept;

// The reverb's settings for a block.
juce::Reverb::Parameters makeReverbParameters (float time, float size, float wet) noexcept;

// The parameters behind the reverb settings, looked up once.
struct ReverbSources
{
    ParameterSource time, size, wet;
};

ReverbSources findReverbSources (const juce::AudioProcessorValueTreeState& apvts);

// The block's reverb settings from the current reverb time, size and wet
// values. A reverb that is off needs none, so the processor reads them only
// while it is on.
juce::Reverb::Parameters readReverbParameters (const ReverbSources& sources) noexcept;

// Gives the reverb its settings and runs it in place over the whole buffer:
// a stereo pair for two channels, mono for one.
void applyReverb (juce::dsp::Reverb& reverb, const juce::Reverb::Parameters& parameters,
                  juce::AudioBuffer<float>& buffer) noexcept;
