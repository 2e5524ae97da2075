#pragma once

#include <array>
#include <cstdint>
#include <limits>

// One of the eight voices. Plain data: the processor owns the array, the
// MIDI handling starts and releases voices, and the voice renderer advances
// them sample by sample.
struct Voice
{
    std::array<float, 3> oscPhase { 0.0f, 0.0f, 0.0f };      // cycles, kept in [0, 1)
    std::array<float, 3> vibratoPhase { 0.0f, 0.0f, 0.0f };  // cycles, kept in [0, 1)
    float frequency = 110.0f;
    float targetFrequency = 110.0f;
    float ampLevel = 0.0f;
    float pitchLevel = 0.0f;
    float ampTime = 0.0f;
    float pitchTime = 0.0f;
    float ampPostHoldTime = 0.0f;
    float pitchPostHoldTime = 0.0f;
    bool ampPostHold = false;
    bool pitchPostHold = false;
    std::int32_t noteNumber = -1;  // -1 never matches a MIDI note
    bool gate = false;
    bool active = false;

    // Memo of each oscillator's phase step, ratio * frequency / sample rate
    // with ratio = 2^(offset / 12): a held note's pitch rarely moves, so the
    // power and the division run only when the offset, the frequency or the
    // sample rate changes. NaN never compares equal, so a fresh voice always
    // computes.
    std::array<float, 3> cachedOffset { nan, nan, nan };
    std::array<float, 3> cachedPhaseStep { 0.0f, 0.0f, 0.0f };
    float cachedFrequency = nan;
    float cachedSampleRate = nan;

    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
};

inline constexpr int numVoices = 8;
using VoiceArray = std::array<Voice, numVoices>;

// Back to the state of a freshly constructed voice, vibrato phases included.
inline void resetVoice (Voice& voice) noexcept { voice = Voice {}; }

inline void resetVoices (VoiceArray& voices) noexcept
{
    for (auto& v : voices)
        resetVoice (v);
}
