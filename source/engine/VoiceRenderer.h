#pragma once

#include "Envelope.h"
#include "Stretch.h"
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
    float pitchDepth = 0.0f;  // semitones at full pitch-envelope level
};

inline bool operator== (const OscillatorSettings& a, const OscillatorSettings& b) noexcept
{
    return a.level == b.level && a.pan == b.pan && a.pitchOffset == b.pitchOffset
        && a.vibratoRate == b.vibratoRate && a.vibratoDepth == b.vibratoDepth && a.waveform == b.waveform;
}

inline bool operator== (const VoiceSettings& a, const VoiceSettings& b) noexcept
{
    return a.oscillators == b.oscillators && a.amp == b.amp && a.pitch == b.pitch && a.pitchDepth == b.pitchDepth;
}

// What stays the same for a whole block, worked out once: the settings with
// the envelope curves' exponents, the pan gains and the per-sample steps.
struct VoiceRenderPlan
{
    VoiceSettings settings;
    EnvelopeCurves ampCurves, pitchCurves;
    std::array<float, 3> leftGain {}, rightGain {};  // 1 -/+ 0.45 pan
    std::array<float, 3> vibratoStep {};             // vibrato rate / sample rate
    float sampleRate = 44100.0f;
    float timeStep = 1.0f / 44100.0f;  // 1 / sample rate
};

VoiceRenderPlan planVoiceRendering (const VoiceSettings& settings, float sampleRate) noexcept;

// The voices' output over a stretch of samples, and the working space that
// rendering them needs, kept with it so that the audio thread touches no
// fresh memory.
struct VoiceStretch
{
    static constexpr int maxLength = maxStretchLength;

    std::array<float, maxLength> left {}, right {};  // the voice sum, then normalised
    std::array<int, maxLength> count {};             // voices active as each sample began

    // One voice at a time: its envelope levels and each oscillator's phase,
    // then waveform value.
    std::array<float, maxLength> ampLevel {}, pitchLevel {};
    std::array<std::array<float, maxLength>, 3> step {};  // each oscillator's phase step
    std::array<std::array<float, maxLength>, 3> wave {};
};

// One waveform sample at position x in [0, 1) of its cycle.
float oscillatorWave (int waveform, float x) noexcept;

// Advances every active voice by `numSamples` samples (at most
// VoiceStretch::maxLength) and writes their summed stereo output and the
// voice count of each sample into `out`. Frees a voice whose key is up once
// its amplitude has died away; it still counts in that sample.
//
// The voices are rendered one after another over the stretch rather than
// sample by sample, and each sample's sum is formed in the same order (voice
// by voice, oscillator by oscillator), so only the sine oscillators' values
// can differ from sample-by-sample rendering, by at most one unit in the
// last place (see VectorSine.h).
void renderVoices (VoiceArray& voices, const VoiceRenderPlan& plan, VoiceStretch& out, int numSamples) noexcept;

// 0.34 / sqrt(max(count, 1)): keeps the mix level as more voices sound.
float voiceCountGain (int count) noexcept;

// Scales each sample of the stretch by the gain for its voice count.
void normaliseVoiceSum (VoiceStretch& stretch, int numSamples) noexcept;
