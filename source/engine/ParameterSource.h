#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// One parameter as the program reads it: the store's atomic plain value,
// looked up once, and the plain value that stands in for a NaN.
struct ParameterSource
{
    const std::atomic<float>* value = nullptr;
    float defaultValue = 0.0f;
};

// Looks a parameter up by ID. The lookup compares strings, so it is done
// once, outside the audio thread.
ParameterSource findParameterSource (const juce::AudioProcessorValueTreeState& apvts, const char* id);

// The plain value a freshly built store holds for the parameter.
float plainDefaultValue (const juce::RangedAudioParameter& parameter);

// A host can hand any parameter NaN (as automation, or as the text "nan")
// and the store keeps it. NaN is read as the parameter's default: it would
// otherwise settle in the filters and delay lines and keep the output
// non-finite after the host sends a normal value again.
float valueOrDefault (float value, float defaultValue) noexcept;

// Reads the parameter's plain value once, NaN read as the default. The
// value is an atomic float, so this takes no lock and allocates nothing.
float readParameter (const ParameterSource& source) noexcept;

// A switch is on when its value is strictly above 0.5.
bool readSwitch (const ParameterSource& source) noexcept;
