#pragma once

#include "Envelope.h"
#include "Voice.h"

#include <array>

// The per-oscillator values of a block's parameter snapshot.
struct OscillatorSettings
{
    float level = 0.0f;
    float pan = 0.0f;           // -1 left .. +1 right
    float pitchOffset = 0.0f;   // semitones
    float vibratoRate = 0.0f;   // cycles per second
    float vibratoDepth = 0.0f;  // semitones
    int waveform = 0;           // 0 sine, 1 square, anything else saw
};

// Everything the voices read from the parameters, fixed for one block.
struct VoiceSettings
{
    std::array<OscillatorSettings, 3> oscillators;
    EnvelopeSettings amp;
    EnvelopeSettings pitch;
    float pitchDepth = 0.0f;    // semitones at full pitch-envelope level
};

struct VoiceSum
{
    float left = 0.0f;
    float right = 0.0f;
    int count = 0;              // voices that were active when the sample began
};

// One waveform sample at position x in [0, 1) of its cycle.
float oscillatorWave (int waveform, float x) noexcept;

// Advances every active voice by one sample and sums their stereo output.
// Frees a voice whose key is up once its amplitude has died away; it still
// counts in this sample.
VoiceSum renderVoices (VoiceArray& voices, const VoiceSettings& settings, float sampleRate) noexcept;

// 0.34 / sqrt(max(count, 1)): keeps the mix level as more voices sound.
float voiceCountGain (int count) noexcept;
