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
    const auto voiceCountGains = [] {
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

    // A voice whose key is held and whose two envelopes have both finished
    // their delay and attack stays at full level for the whole stretch: the
    // level is 1 from the first sample at which t - delay >= attack, and t
    // only grows. Nothing but its clocks moves. (Its post-hold flags are
    // clear: they are only ever set once the key is up.)
    bool staysAtFullLevel (const Voice& voice, const VoiceRenderPlan& plan) noexcept
    {
        const auto& s = plan.settings;
        return voice.gate
            && (voice.ampTime + plan.timeStep) - s.amp.delay >= s.amp.attack
            && (voice.pitchTime + plan.timeStep) - s.pitch.delay >= s.pitch.attack;
    }

    // Runs the clocks of the voices at full level, all of them side by side
    // (each clock on its own is a chain of dependent additions). Every other
    // voice adds 0, which leaves its clock exactly as it is.
    void advanceClocksAtFullLevel (VoiceArray& voices, const std::array<bool, numVoices>& atFullLevel,
                                   const VoiceRenderPlan& plan, VoiceStretch& out, int numSamples) noexcept
    {
        std::array<float, numVoices> ampTime {}, pitchTime {}, step {};
        int count = 0;

        for (size_t v = 0; v < numVoices; ++v)
        {
            ampTime[v] = voices[v].ampTime;
            pitchTime[v] = voices[v].pitchTime;
            step[v] = atFullLevel[v] ? plan.timeStep : 0.0f;
            count += atFullLevel[v] ? 1 : 0;
        }

        if (count == 0)
            return;

        for (int i = 0; i < numSamples; ++i)
        {
            for (size_t v = 0; v < numVoices; ++v)
            {
                ampTime[v] += step[v];
                pitchTime[v] += step[v];
            }

            out.count[(size_t) i] += count;
        }

        for (size_t v = 0; v < numVoices; ++v)
        {
            if (atFullLevel[v])
            {
                voices[v].ampTime = ampTime[v];
                voices[v].pitchTime = pitchTime[v];
                voices[v].ampLevel = 1.0f;
                voices[v].pitchLevel = 1.0f;
            }
        }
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
            out.ampLevel[(size_t) i] = voice.ampLevel;

            // The pitch level only ever counts times the pitch depth; with a
            // depth of 0 that is exactly 0, so only the envelope's state moves.
            if (s.pitchDepth != 0.0f)
            {
                voice.pitchLevel = envelopeLevel (s.pitch, plan.pitchCurves, voice.gate, voice.pitchTime,
                                                  voice.pitchPostHoldTime, voice.pitchPostHold);
                out.pitchLevel[(size_t) i] = voice.pitchLevel;
            }
            else
            {
                enterPostHoldWhenDue (s.pitch, voice.gate, voice.pitchTime, voice.pitchPostHold);
            }

            if (! voice.gate && voice.ampLevel < silenceThreshold)
            {
                voice.active = false;
                return i + 1;
            }
        }

        return numSamples;
    }

    // An oscillator whose pitch offset cannot move within the stretch: no
    // vibrato depth, and a pitch envelope that is either still or scaled by
    // a depth of 0 (0 times a level in [0, 1] is exactly 0).
    bool hasSteadyPitch (const OscillatorSettings& osc, const VoiceRenderPlan& plan, bool pitchEnvelopeStill) noexcept
    {
        return osc.vibratoDepth == 0.0f && (plan.settings.pitchDepth == 0.0f || pitchEnvelopeStill);
    }

    // One step for the whole stretch, from the offset formed as every sample
    // would form it. The voice's memo keeps the last offset and its step, so
    // a held note works the power and the division out once.
    void fillSteadySteps (Voice& voice, size_t k, const VoiceRenderPlan& plan, VoiceStretch& out, int length) noexcept
    {
        const auto& osc = plan.settings.oscillators[k];
        const float offset = 0.0f + osc.pitchOffset + plan.settings.pitchDepth * out.pitchLevel[0];

        if (offset != voice.cachedOffset[k])
        {
            voice.cachedOffset[k] = offset;
            voice.cachedPhaseStep[k] = std::exp2 (offset / 12.0f) * voice.frequency / plan.sampleRate;
        }

        std::fill_n (out.step[k].begin(), length, voice.cachedPhaseStep[k]);
    }

    // Each sample's step from its own offset: vibrato, pitch offset and pitch
    // envelope in semitones, then 2^(offset / 12) * frequency / sample rate.
    // None of it needs the sample before, so each part runs as a pass of its
    // own, where the processor can overlap the calls and the divisions run
    // four at a time. The vibrato phases come in `offsets` and are replaced.
    void fillMovingSteps (Voice& voice, size_t k, const VoiceRenderPlan& plan, VoiceStretch& out,
                          std::array<float, VoiceStretch::maxLength>& offsets, int length) noexcept
    {
        const auto& osc = plan.settings.oscillators[k];
        const float pitchDepth = plan.settings.pitchDepth;
        auto& steps = out.step[k];

        // A depth of 0 contributes exactly 0, so its sines are skipped.
        for (int i = 0; i < length; ++i)
        {
            const auto n = (size_t) i;
            const float vibrato = osc.vibratoDepth != 0.0f ? osc.vibratoDepth * std::sin (twoPi * offsets[n]) : 0.0f;
            offsets[n] = vibrato + osc.pitchOffset + pitchDepth * out.pitchLevel[n];
        }

        for (int i = 0; i < length; ++i)
            steps[(size_t) i] = offsets[(size_t) i] / 12.0f;

        // An offset equal to the one before has the power before.
        for (int i = 0; i < length; ++i)
        {
            const auto n = (size_t) i;
            steps[n] = (n > 0 && offsets[n] == offsets[n - 1]) ? steps[n - 1] : std::exp2 (steps[n]);
        }

        const float frequency = voice.frequency;
        const float sampleRate = plan.sampleRate;

        for (int i = 0; i < length; ++i)
            steps[(size_t) i] = steps[(size_t) i] * frequency / sampleRate;

        // The voice's memo: the last offset and its step, for the next stretch.
        if (length > 0)
        {
            voice.cachedOffset[k] = offsets[(size_t) length - 1];
            voice.cachedPhaseStep[k] = steps[(size_t) length - 1];
        }
    }

    // The phases of the voice's three oscillators over the stretch, left in
    // out.wave. Only the vibrato phases and the oscillator phases need the
    // sample before; the three oscillators' chains of additions run side by
    // side in one loop each.
    void advancePhases (Voice& voice, const VoiceRenderPlan& plan, VoiceStretch& out, int length, bool pitchEnvelopeStill) noexcept
    {
        const auto& oscillators = plan.settings.oscillators;
        std::array<bool, 3> steady {};
        for (size_t k = 0; k < 3; ++k)
            steady[k] = hasSteadyPitch (oscillators[k], plan, pitchEnvelopeStill);

        // The vibrato phases run whether or not their depth is heard; a step
        // of 0 leaves a phase in [0, 1) exactly as it is. They wait in
        // out.wave until the phases take their place.
        if (plan.vibratoStep[0] != 0.0f || plan.vibratoStep[1] != 0.0f || plan.vibratoStep[2] != 0.0f)
        {
            auto vibrato = voice.vibratoPhase;

            for (int i = 0; i < length; ++i)
                for (size_t k = 0; k < 3; ++k)
                {
                    vibrato[k] = wrapPhase (vibrato[k] + plan.vibratoStep[k]);
                    out.wave[k][(size_t) i] = vibrato[k];
                }

            voice.vibratoPhase = vibrato;
        }
        else
        {
            // Still phases: only an oscillator with a vibrato depth reads them.
            for (size_t k = 0; k < 3; ++k)
                if (oscillators[k].vibratoDepth != 0.0f)
                    std::fill_n (out.wave[k].begin(), length, voice.vibratoPhase[k]);
        }

        for (size_t k = 0; k < 3; ++k)
        {
            if (steady[k])
                fillSteadySteps (voice, k, plan, out, length);
            else
                fillMovingSteps (voice, k, plan, out, out.wave[k], length);
        }

        auto phase = voice.oscPhase;

        for (int i = 0; i < length; ++i)
        {
            const auto n = (size_t) i;
            phase[0] = wrapPhase (phase[0] + out.step[0][n]);
            phase[1] = wrapPhase (phase[1] + out.step[1][n]);
            phase[2] = wrapPhase (phase[2] + out.step[2][n]);
            out.wave[0][n] = phase[0];
            out.wave[1][n] = phase[1];
            out.wave[2][n] = phase[2];
        }

        voice.oscPhase = phase;
    }

    bool isStill (const std::array<float, VoiceStretch::maxLength>& levels, int length) noexcept
    {
        for (int i = 1; i < length; ++i)
            if (levels[(size_t) i] != levels[0])
                return false;

        return true;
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

    if (numSamples == 0)
        return;

    std::array<bool, numVoices> atFullLevel {};
    for (size_t v = 0; v < numVoices; ++v)
        atFullLevel[v] = voices[v].active && staysAtFullLevel (voices[v], plan);

    advanceClocksAtFullLevel (voices, atFullLevel, plan, out, numSamples);

    for (size_t v = 0; v < numVoices; ++v)
    {
        auto& voice = voices[v];

        if (! voice.active)
            continue;

        voice.frequency = voice.targetFrequency;

        if (voice.frequency != voice.cachedFrequency || plan.sampleRate != voice.cachedSampleRate)
        {
            voice.cachedFrequency = voice.frequency;
            voice.cachedSampleRate = plan.sampleRate;
            voice.cachedOffset.fill (Voice::nan);
        }

        int length = numSamples;

        if (atFullLevel[v])
        {
            std::fill_n (out.ampLevel.begin(), numSamples, 1.0f);
            std::fill_n (out.pitchLevel.begin(), numSamples, 1.0f);
        }
        else
        {
            length = advanceEnvelopes (voice, plan, out, numSamples);
        }

        advancePhases (voice, plan, out, length, atFullLevel[v] || isStill (out.pitchLevel, length));

        for (size_t k = 0; k < 3; ++k)
        {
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
