#include "VoiceRenderer.h"

#include "VectorSine.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float twoPi = 6.2831855f;
    constexpr float silenceThreshold = 0.00001f;

    // The normalisation gain for each voice count, 0 to 8, worked out once
    // when the module loads.
    const auto voiceCountGains = []
    {
        std::array<float, numVoices + 1> gains {};
        for (int c = 0; c <= numVoices; ++c)
            gains[(size_t) c] = voiceCountGain (c);
        return gains;
    }();

    // Keeps a phase in [0, 1) so long notes lose no precision. Phases only
    // grow, so a phase below 1 is already its own fractional part.
    inline float wrapPhase (float phase) noexcept
    {
        return phase < 1.0f ? phase : phase - std::floor (phase);
    }

    // Runs the voice's clocks and envelopes over the stretch, counting it in
    // every sample it sounds, and returns how many samples that is: the whole
    // stretch, or up to and including the sample at which it frees itself.
    int advanceEnvelopes (Voice& voice, const VoiceRenderPlan& plan, VoiceStretch& out, int numSamples) noexcept
    {
        const auto& s = plan.settings;
        const float dt = plan.timeStep;

        for (int i = 0; i < numSamples; ++i)
        {
            ++out.count[(size_t) i];

            voice.ampTime += dt;
            voice.pitchTime += dt;

            if (voice.ampPostHold)
                voice.ampPostHoldTime += dt;

            if (voice.pitchPostHold)
                voice.pitchPostHoldTime += dt;

            voice.ampLevel = envelopeLevel (s.amp, plan.ampCurves, voice.gate, voice.ampTime,
                                            voice.ampPostHoldTime, voice.ampPostHold);
            voice.pitchLevel = envelopeLevel (s.pitch, plan.pitchCurves, voice.gate, voice.pitchTime,
                                              voice.pitchPostHoldTime, voice.pitchPostHold);
            out.ampLevel[(size_t) i] = voice.ampLevel;
            out.pitchLevel[(size_t) i] = voice.pitchLevel;

            if (! voice.gate && voice.ampLevel < silenceThreshold)
            {
                voice.active = false;
                return i + 1;
            }
        }

        return numSamples;
    }

    // The pitch path of one oscillator, sample by sample as the phase
    // demands: vibrato, pitch offset and pitch envelope give the offset in
    // semitones, the offset the phase step, the step the next phase. The
    // power and the division run only when the offset moves (a held note's
    // pitch rarely does); the memo is the voice's, kept across blocks.
    void advancePhase (Voice& voice, size_t k, const VoiceRenderPlan& plan, VoiceStretch& out, int length) noexcept
    {
        const auto& osc = plan.settings.oscillators[k];
        const float vibratoStep = plan.vibratoStep[k];
        const float pitchDepth = plan.settings.pitchDepth;
        auto& phases = out.wave[k];

        float vibratoPhase = voice.vibratoPhase[k];
        float phase = voice.oscPhase[k];
        float cachedOffset = voice.cachedOffset[k];
        float step = voice.cachedPhaseStep[k];

        for (int i = 0; i < length; ++i)
        {
            vibratoPhase = wrapPhase (vibratoPhase + vibratoStep);

            // A depth of 0 contributes exactly 0, so the sine is skipped.
            const float vibrato = osc.vibratoDepth != 0.0f ? osc.vibratoDepth * std::sin (twoPi * vibratoPhase) : 0.0f;
            const float offset = vibrato + osc.pitchOffset + pitchDepth * out.pitchLevel[(size_t) i];

            if (offset != cachedOffset)
            {
                cachedOffset = offset;
                step = std::exp2 (offset / 12.0f) * voice.frequency / plan.sampleRate;
            }

            phase = wrapPhase (phase + step);
            phases[(size_t) i] = phase;
        }

        voice.vibratoPhase[k] = vibratoPhase;
        voice.oscPhase[k] = phase;
        voice.cachedOffset[k] = cachedOffset;
        voice.cachedPhaseStep[k] = step;
    }

    // Turns one oscillator's phases into waveform values and adds them,
    // shaped by the amplitude envelope and panned, into the sum.
    void addOscillator (const OscillatorSettings& osc, float leftGain, float rightGain,
                        std::array<float, VoiceStretch::maxLength>& values, VoiceStretch& out, int length) noexcept
    {
        if (osc.waveform == 0)
            sineOfPhases (values.data(), length);
        else
            for (int i = 0; i < length; ++i)
                values[(size_t) i] = oscillatorWave (osc.waveform, values[(size_t) i]);

        for (int i = 0; i < length; ++i)
        {
            const auto n = (size_t) i;
            const float s = osc.level * values[n] * out.ampLevel[n];
            out.left[n] += s * leftGain;
            out.right[n] += s * rightGain;
        }
    }
}

float oscillatorWave (int waveform, float x) noexcept
{
    if (waveform == 0)
        return sineOfPhase (x);

    if (waveform == 1)
        return x < 0.5f ? 1.0f : -1.0f;

    return 2.0f * x - 1.0f;
}

float voiceCountGain (int count) noexcept
{
    return 0.34f / std::sqrt (static_cast<float> (std::max (count, 1)));
}

VoiceRenderPlan planVoiceRendering (const VoiceSettings& settings, float sampleRate) noexcept
{
    VoiceRenderPlan plan;
    plan.settings = settings;
    plan.ampCurves = EnvelopeCurves::of (settings.amp);
    plan.pitchCurves = EnvelopeCurves::of (settings.pitch);
    plan.sampleRate = sampleRate;
    plan.timeStep = 1.0f / sampleRate;

    for (size_t k = 0; k < 3; ++k)
    {
        const auto& osc = settings.oscillators[k];
        plan.leftGain[k] = 1.0f - 0.45f * osc.pan;
        plan.rightGain[k] = 1.0f + 0.45f * osc.pan;
        plan.vibratoStep[k] = osc.vibratoRate / sampleRate;
    }

    return plan;
}

void renderVoices (VoiceArray& voices, const VoiceRenderPlan& plan, VoiceStretch& out, int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, VoiceStretch::maxLength);
    std::fill_n (out.left.begin(), numSamples, 0.0f);
    std::fill_n (out.right.begin(), numSamples, 0.0f);
    std::fill_n (out.count.begin(), numSamples, 0);

    for (auto& voice : voices)
    {
        if (! voice.active)
            continue;

        voice.frequency = voice.targetFrequency;

        if (voice.frequency != voice.cachedFrequency || plan.sampleRate != voice.cachedSampleRate)
        {
            voice.cachedFrequency = voice.frequency;
            voice.cachedSampleRate = plan.sampleRate;
            voice.cachedOffset.fill (Voice::nan);
        }

        const int length = advanceEnvelopes (voice, plan, out, numSamples);

        for (size_t k = 0; k < 3; ++k)
        {
            advancePhase (voice, k, plan, out, length);

            // A silent oscillator adds exactly 0; its phase still runs.
            if (plan.settings.oscillators[k].level != 0.0f)
                addOscillator (plan.settings.oscillators[k], plan.leftGain[k], plan.rightGain[k], out.wave[k], out, length);
        }
    }
}

void normaliseVoiceSum (VoiceStretch& stretch, int numSamples) noexcept
{
    for (int i = 0; i < std::min (numSamples, VoiceStretch::maxLength); ++i)
    {
        const auto n = (size_t) i;
        const float gain = voiceCountGains[(size_t) std::clamp (stretch.count[n], 0, numVoices)];
        stretch.left[n] *= gain;
        stretch.right[n] *= gain;
    }
}
