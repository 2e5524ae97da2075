#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zyrvane::host
{
    // Writes the buffer as a stereo WAV file of 32-bit float samples: the
    // first two channels, or a single channel on both sides. Replaces an
    // existing file. Returns false and sets `error` on failure.
    bool writeStereoFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio,
                              double sampleRate, juce::String& error);
}
