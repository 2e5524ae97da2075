#pragma once

#include "ParameterSource.h"
#include "VoiceRenderer.h"

#include <array>

// The parameters behind one oscillator's settings.
struct OscillatorSources
{
    ParameterSource level, pan, detune, rate, depth, wave;
};

// The parameters behind one envelope's settings.
struct EnvelopeSources
{
    ParameterSource delay, attack, hold, decay, sustain, release, tensionA, tensionD, tensionR;
};

// The parameters behind a block's voice settings, looked up once.
struct VoiceSources
{
    std::array<OscillatorSources, 3> oscillators;
    EnvelopeSources amp;
    EnvelopeSources pitch;
    ParameterSource pitchDepth;
};

VoiceSources findVoiceSources (const juce::AudioProcessorValueTreeState& apvts);

// The voice part of a block's parameter snapshot: each value read once.
VoiceSettings readVoiceSettings (const VoiceSources& sources) noexcept;
