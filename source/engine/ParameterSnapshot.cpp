/*
 * Resolves parameter IDs into sources once, then reads those sources into plain voice settings for
 * each block. Fixed ID tables for the three oscillators and the two envelopes feed findOscillator
 * and findEnvelope, and findVoiceSources gathers their results. readVoiceSettings and readEnvelope
 * later load each atomic value once, with NaN read as the default, and compare no strings.
 */
#include "ParameterSnapshot.h"

#include "ParameterIds.h"

namespace
{
    // The field order must match OscillatorSources, because findOscillator fills that struct by
    // position. The oscillators' "time" IDs have no field here, so they are not looked up.
    struct OscillatorIds
    {
        const char* level;
        const char* pan;
        const char* detune;
        const char* rate;
        const char* depth;
        const char* wave;
    };

    constexpr OscillatorIds oscillatorIds[3] {
        { ParameterIds::o1level, ParameterIds::o1pan, ParameterIds::o1detune,
          ParameterIds::o1rate, ParameterIds::o1depth, ParameterIds::o1wave },
        { ParameterIds::o2level, ParameterIds::o2pan, ParameterIds::o2detune,
          ParameterIds::o2rate, ParameterIds::o2depth, ParameterIds::o2wave },
        { ParameterIds::o3level, ParameterIds::o3pan, ParameterIds::o3detune,
          ParameterIds::o3rate, ParameterIds::o3depth, ParameterIds::o3wave },
    };

    // The field order matches EnvelopeSources, which findEnvelope fills by position.
    struct EnvelopeIds
    {
        const char* delay;
        const char* attack;
        const char* hold;
        const char* decay;
        const char* sustain;
        const char* release;
        const char* tensionA;
        const char* tensionD;
        const char* tensionR;
    };

    constexpr EnvelopeIds ampIds {
        ParameterIds::ampdelay, ParameterIds::ampattack, ParameterIds::amphold,
        ParameterIds::ampdecay, ParameterIds::ampsustain, ParameterIds::amprelease,
        ParameterIds::amptensionA, ParameterIds::amptensionD, ParameterIds::amptensionR
    };

    constexpr EnvelopeIds pitchIds {
        ParameterIds::pitchdelay, ParameterIds::pitchattack, ParameterIds::pitchhold,
        ParameterIds::pitchdecay, ParameterIds::pitchsustain, ParameterIds::pitchrelease,
        ParameterIds::pitchtensionA, ParameterIds::pitchtensionD, ParameterIds::pitchtensionR
    };

    // Every lookup compares strings, so this runs outside the audio thread. An ID missing from the
    // layout trips the assertion in findParameterSource.
    OscillatorSources findOscillator (const juce::AudioProcessorValueTreeState& apvts, const OscillatorIds& ids)
    {
        return { findParameterSource (apvts, ids.level), findParameterSource (apvts, ids.pan),
                 findParameterSource (apvts, ids.detune), findParameterSource (apvts, ids.rate),
                 findParameterSource (apvts, ids.depth), findParameterSource (apvts, ids.wave) };
    }

    EnvelopeSources findEnvelope (const juce::AudioProcessorValueTreeState& apvts, const EnvelopeIds& ids)
    {
        return { findParameterSource (apvts, ids.delay), findParameterSource (apvts, ids.attack),
                 findParameterSource (apvts, ids.hold), findParameterSource (apvts, ids.decay),
                 findParameterSource (apvts, ids.sustain), findParameterSource (apvts, ids.release),
                 findParameterSource (apvts, ids.tensionA), findParameterSource (apvts, ids.tensionD),
                 findParameterSource (apvts, ids.tensionR) };
    }

    EnvelopeSettings readEnvelope (const EnvelopeSources& sources) noexcept
    {
        EnvelopeSettings s;
        s.delay = readParameter (sources.delay);
        s.attack = readParameter (sources.attack);
        s.hold = readParameter (sources.hold);
        s.decay = readParameter (sources.decay);
        // The sustain parameter is stored as a time, as its "SUSTAIN TIME" display name in the
        // layout shows.
        s.sustainTime = readParameter (sources.sustain);
        s.release = readParameter (sources.release);
        s.tensionA = readParameter (sources.tensionA);
        s.tensionD = readParameter (sources.tensionD);
        s.tensionR = readParameter (sources.tensionR);
        return s;
    }
}

VoiceSources findVoiceSources (const juce::AudioProcessorValueTreeState& apvts)
{
    VoiceSources sources;

    // Index k is oscillator k+1, so oscillatorIds[0] holds the o1 IDs.
    for (size_t k = 0; k < 3; ++k)
        sources.oscillators[k] = findOscillator (apvts, oscillatorIds[k]);

    sources.amp = findEnvelope (apvts, ampIds);
    sources.pitch = findEnvelope (apvts, pitchIds);
    sources.pitchDepth = findParameterSource (apvts, ParameterIds::pitchdepth);
    return sources;
}

VoiceSettings readVoiceSettings (const VoiceSources& sources) noexcept
{
    VoiceSettings settings;

    for (size_t k = 0; k < 3; ++k)
    {
        const auto& in = sources.oscillators[k];
        auto& osc = settings.oscillators[k];
        osc.level = readParameter (in.level);
        osc.pan = readParameter (in.pan);
        osc.pitchOffset = readParameter (in.detune);
        osc.vibratoRate = readParameter (in.rate);
        osc.vibratoDepth = readParameter (in.depth);
        // The choice's plain value is its index in SINE, SQUARE, SAW order, so a read of 2.0 gives
        // waveform 2. NaN never gets this far, because readParameter substitutes the default.
        osc.waveform = static_cast<int> (readParameter (in.wave));  // truncates toward zero
    }

    settings.amp = readEnvelope (sources.amp);
    settings.pitch = readEnvelope (sources.pitch);
    settings.pitchDepth = readParameter (sources.pitchDepth);
    return settings;
}
