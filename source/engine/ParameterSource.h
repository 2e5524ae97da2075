#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// One parameter as the program reads it: the store's atomic plain value,
// looked up once.
struct ParameterSource
{
    const std::atomic<float>* value = nullptr;
};

// Looks a parameter up by ID. The lookup compares strings, so it is done
// once, outside the audio thread.
ParameterSource findParameterSource (const juce::AudioProcessorValueTreeState& apvts, const char* id);

// Reads the parameter's plain value once. The value is an atomic float, so
// this takes no lock and allocates nothing.
float readParameter (const ParameterSource& source) noexcept;

// A switch is on when its value is strictly above 0.5.
bool readSwitch (const ParameterSource& source) noexcept;
