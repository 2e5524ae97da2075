#include "VoiceRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float twoPi = 6.2831855f;
    constexpr float silenceThreshold = 0.00001f;

    // Keeps a phase in [0, 1) so long notes lose no precision. Phases only
    // grow, so a phase below 1 is already its own fractional part.
    inline float wrapPhase (float phase) noexcept
    {
        return phase < 1.0f ? phase : phase - std::floor (phase);
    }
}

float oscillatorWave (int waveform, float x) noexcept
{
    if (waveform == 0)
        return std::sin (twoPi * x);

    if (waveform == 1)
        return x < 0.5f ? 1.0f : -1.0f;

    return 2.0f * x - 1.0f;
}

float voiceCountGain (int count) noexcept
{
    return 0.34f / std::sqrt (static_cast<float> (std::max (count, 1)));
}

VoiceSum renderVoices (VoiceArray& voices, const VoiceSettings& settings, float sampleRate) noexcept
{
    VoiceSum sum;
    const float dt = 1.0f / sampleRate;

    std::array<float, 3> vibratoStep {};
    for (size_t k = 0; k < 3; ++k)
        vibratoStep[k] = settings.oscillators[k].vibratoRate / sampleRate;

    for (auto& voice : voices)
    {
        if (! voice.active)
            continue;

        voice.frequency = voice.targetFrequency;
        ++sum.count;

        voice.ampTime += dt;
        voice.pitchTime += dt;

        if (voice.ampPostHold)
            voice.ampPostHoldTime += dt;

        if (voice.pitchPostHold)
            voice.pitchPostHoldTime += dt;

        if (voice.frequency != voice.cachedFrequency || sampleRate != voice.cachedSampleRate)
        {
            voice.cachedFrequency = voice.frequency;
            voice.cachedSampleRate = sampleRate;
            voice.cachedOffset.fill (Voice::nan);
        }

        voice.ampLevel = envelopeLevel (settings.amp, voice.gate, voice.ampTime,
                                        voice.ampPostHoldTime, voice.ampPostHold);
        voice.pitchLevel = envelopeLevel (settings.pitch, voice.gate, voice.pitchTime,
                                          voice.pitchPostHoldTime, voice.pitchPostHold);

        for (size_t k = 0; k < 3; ++k)
        {
            const auto& osc = settings.oscillators[k];

            voice.vibratoPhase[k] = wrapPhase (voice.vibratoPhase[k] + vibratoStep[k]);

            // A depth of 0 contributes exactly 0, so the sine is skipped.
            const float vibrato = osc.vibratoDepth != 0.0f
                                    ? osc.vibratoDepth * std::sin (twoPi * voice.vibratoPhase[k])
                                    : 0.0f;
            const float offset = vibrato + osc.pitchOffset + settings.pitchDepth * voice.pitchLevel;

            if (offset != voice.cachedOffset[k])
            {
                const float ratio = std::exp2 (offset / 12.0f);
                voice.cachedOffset[k] = offset;
                voice.cachedPhaseStep[k] = ratio * voice.frequency / sampleRate;
            }

            voice.oscPhase[k] = wrapPhase (voice.oscPhase[k] + voice.cachedPhaseStep[k]);

            // A silent oscillator adds exactly 0; its phase still runs.
            if (osc.level == 0.0f)
                continue;

            const float s = osc.level * oscillatorWave (osc.waveform, voice.oscPhase[k]) * voice.ampLevel;
            sum.left += s * (1.0f - 0.45f * osc.pan);
            sum.right += s * (1.0f + 0.45f * osc.pan);
        }

        if (! voice.gate && voice.ampLevel < silenceThreshold)
            voice.active = false;
    }

    return sum;
}
