#include "ParameterSnapshot.h"

#include "ParameterIds.h"

float readParameter (const juce::AudioProcessorValueTreeState& apvts, const char* id) noexcept
{
    // StringRef wraps the literal without copying it, so the lookup is
    // allocation-free on the audio thread.
    return apvts.getRawParameterValue (juce::StringRef (id))->load();
}

bool readSwitch (const juce::AudioProcessorValueTreeState& apvts, const char* id) noexcept
{
    return readParameter (apvts, id) > 0.5f;
}

namespace
{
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

    EnvelopeSettings readEnvelope (const juce::AudioProcessorValueTreeState& apvts, const EnvelopeIds& ids) noexcept
    {
        EnvelopeSettings s;
        s.delay = readParameter (apvts, ids.delay);
        s.attack = readParameter (apvts, ids.attack);
        s.hold = readParameter (apvts, ids.hold);
        s.decay = readParameter (apvts, ids.decay);
        s.sustainTime = readParameter (apvts, ids.sustain);
        s.release = readParameter (apvts, ids.release);
        s.tensionA = readParameter (apvts, ids.tensionA);
        s.tensionD = readParameter (apvts, ids.tensionD);
        s.tensionR = readParameter (apvts, ids.tensionR);
        return s;
    }
}

VoiceSettings readVoiceSettings (const juce::AudioProcessorValueTreeState& apvts) noexcept
{
    VoiceSettings settings;

    for (size_t k = 0; k < 3; ++k)
    {
        const auto& ids = oscillatorIds[k];
        auto& osc = settings.oscillators[k];
        osc.level = readParameter (apvts, ids.level);
        osc.pan = readParameter (apvts, ids.pan);
        osc.pitchOffset = readParameter (apvts, ids.detune);
        osc.vibratoRate = readParameter (apvts, ids.rate);
        osc.vibratoDepth = readParameter (apvts, ids.depth);
        osc.waveform = static_cast<int> (readParameter (apvts, ids.wave));   // truncates toward zero
    }

    settings.amp = readEnvelope (apvts, ampIds);
    settings.pitch = readEnvelope (apvts, pitchIds);
    settings.pitchDepth = readParameter (apvts, ParameterIds::pitchdepth);
    return settings;
}
