#pragma once

#include "VoiceRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Reads a parameter's plain value once. The store keeps it in an atomic
// float, so this takes no lock and allocates nothing.
float readParameter (const juce::AudioProcessorValueTreeState& apvts, const char* id) noexcept;

// A switch is on when its value is strictly above 0.5.
bool readSwitch (const juce::AudioProcessorValueTreeState& apvts, const char* id) noexcept;

// The voice part of a block's parameter snapshot.
VoiceSettings readVoiceSettings (const juce::AudioProcessorValueTreeState& apvts) noexcept;
