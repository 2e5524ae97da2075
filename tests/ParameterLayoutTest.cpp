#include "engine/ParameterIds.h"
#include "engine/ZyrvaneAudioProcessor.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    enum class Kind { floating, choice, toggle };

    struct Row
    {
        const char* id;
        const char* name;
        Kind kind;
        float min, max, defaultValue;
    };

    // Host order. Every saved project and automation lane depends on it.
    const Row expectedLayout[] {
        { "o1wave", "OSC 1 WAVE", Kind::choice, 0, 2, 0 },
        { "o1level", "OSC LEVEL", Kind::floating, 0, 1, 0.041f },
        { "o1pan", "OSC PAN", Kind::floating, -1, 1, 0.247f },
        { "o1detune", "OSC PITCH", Kind::floating, -12, 12, 12 },
        { "o1rate", "VIB RATE", Kind::floating, 0, 20, 0 },
        { "o1time", "VIB TIME", Kind::floating, 0, 2, 0 },
        { "o1depth", "VIB DEPTH", Kind::floating, 0, 24, 0 },
        { "o2wave", "OSC 2 WAVE", Kind::choice, 0, 2, 0 },
        { "o2level", "OSC LEVEL", Kind::floating, 0, 1, 0.305f },
        { "o2pan", "OSC PAN", Kind::floating, -1, 1, -0.393f },
        { "o2detune", "OSC PITCH", Kind::floating, -12, 12, 7 },
        { "o2rate", "VIB RATE", Kind::floating, 0, 20, 0 },
        { "o2time", "VIB TIME", Kind::floating, 0, 2, 0 },
        { "o2depth", "VIB DEPTH", Kind::floating, 0, 24, 0 },
        { "o3wave", "OSC 3 WAVE", Kind::choice, 0, 2, 1 },
        { "o3level", "OSC LEVEL", Kind::floating, 0, 1, 0.298f },
        { "o3pan", "OSC PAN", Kind::floating, -1, 1, 0 },
        { "o3detune", "OSC PITCH", Kind::floating, -12, 12, 0 },
        { "o3rate", "VIB RATE", Kind::floating, 0, 20, 0 },
        { "o3time", "VIB TIME", Kind::floating, 0, 2, 0 },
        { "o3depth", "VIB DEPTH", Kind::floating, 0, 24, 0 },
        { "glide", "GLIDE", Kind::toggle, 0, 1, 0 },
        { "poly", "POLY", Kind::toggle, 0, 1, 0 },
        { "diston", "diston", Kind::toggle, 0, 1, 1 },
        { "delayon", "delayon", Kind::toggle, 0, 1, 1 },
        { "revon", "revon", Kind::toggle, 0, 1, 1 },
        { "filteron", "filteron", Kind::toggle, 0, 1, 1 },
        { "ampdelay", "AMP DELAY", Kind::floating, 0, 0.3f, 0 },
        { "ampattack", "AMP ATTACK", Kind::floating, 0, 0.5f, 0 },
        { "amphold", "AMP HOLD", Kind::floating, 0, 1.5f, 0.17f },
        { "ampdecay", "AMP DECAY", Kind::floating, 0, 2, 0 },
        { "ampsustain", "AMP SUSTAIN TIME", Kind::floating, 0, 2, 0.589f },
        { "amprelease", "AMP RELEASE", Kind::floating, 0, 1.5f, 0.85f },
        { "amptensionA", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0 },
        { "amptensionD", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0 },
        { "amptensionR", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0 },
        { "pitchdelay", "PITCH DELAY", Kind::floating, 0, 0.3f, 0 },
        { "pitchattack", "PITCH ATTACK", Kind::floating, 0, 0.5f, 0.055f },
        { "pitchhold", "PITCH HOLD", Kind::floating, 0, 1.5f, 0.497f },
        { "pitchdecay", "PITCH DECAY", Kind::floating, 0, 2, 0.475f },
        { "pitchsustain", "PITCH SUSTAIN TIME", Kind::floating, 0, 2, 0.205f },
        { "pitchrelease", "PITCH RELEASE", Kind::floating, 0.001f, 1.5f, 0.147f },
        { "pitchtensionA", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0.9f },
        { "pitchtensionD", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0 },
        { "pitchtensionR", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0.4f },
        { "pitchdepth", "PITCH DEPTH", Kind::floating, -24, 24, 12 },
        { "cab", "CAB AMOUNT", Kind::floating, 0, 1, 1 },
        { "distwet", "DIST WET", Kind::floating, 0, 1, 1 },
        { "drive", "DRIVE", Kind::floating, 0, 1, 1 },
        { "delay", "DELAY MIX", Kind::floating, 0, 1, 0.734f },
        { "delaytime", "DELAY TIME", Kind::floating, 0.02f, 0.8f, 0.436f },
        { "feedback", "FEEDBACK", Kind::floating, 0, 0.85f, 0.6f },
        { "cutoff", "DELAY CUTOFF", Kind::floating, 0, 1, 0.758f },
        { "revsize", "REVERB SIZE", Kind::floating, 0, 1, 0.8f },
        { "revtime", "REVERB TIME", Kind::floating, 0.05f, 5, 4.4f },
        { "revwet", "REVERB WET", Kind::floating, 0, 1, 1 },
        { "hpf", "HPF", Kind::floating, 300, 4000, 748.228f },
        { "lpf", "LPF", Kind::floating, 20, 1000, 614.72f },
        { "filterwet", "FILTER WET", Kind::floating, 0, 1, 1 },
        { "res", "RESONANCE", Kind::floating, 0.1f, 0.95f, 0.65f },
        { "envmod", "FILTER ENV", Kind::floating, 0, 1, 0.55f },
        { "master", "MASTER", Kind::floating, 0, 1, 0.75f },
    };
}

TEST (ParameterLayout, SixtyTwoParametersInHostOrderWithRangesAndDefaults)
{
    ZyrvaneAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), ParameterIds::numParameters);
    ASSERT_EQ (std::size (expectedLayout), (size_t) ParameterIds::numParameters);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = expectedLayout[i];
        SCOPED_TRACE (row.id);

        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getParameterIndex(), i);
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_EQ (ranged->getLabel(), "");
        EXPECT_EQ (ranged->getVersionHint(), 0);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_EQ (range.start, row.min);
        EXPECT_EQ (range.end, row.max);
        // The store round-trips the default through its normalised form, so
        // a fresh value may differ from the default in its last bits.
        EXPECT_NEAR (processor.apvts.getRawParameterValue (row.id)->load(), row.defaultValue, 1e-4f);
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1e-4f);

        switch (row.kind)
        {
            case Kind::floating:
                EXPECT_EQ (ranged->getCurrentValueAsText(), juce::String (row.defaultValue, 3));
                EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
                EXPECT_EQ (range.interval, 0.001f);
                EXPECT_EQ (range.skew, 1.0f);
                EXPECT_FALSE (range.symmetricSkew);
                break;
            case Kind::choice:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged);
                ASSERT_NE (choice, nullptr);
                EXPECT_EQ (choice->choices, (juce::StringArray { "SINE", "SQUARE", "SAW" }));
                EXPECT_EQ (processor.apvts.getRawParameterValue (row.id)->load(), row.defaultValue);
                break;
            }
            case Kind::toggle:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr);
                EXPECT_EQ (processor.apvts.getRawParameterValue (row.id)->load(), row.defaultValue);
                break;
        }
    }
}

TEST (ParameterLayout, ComposedOscillatorIdsMatchTheConstants)
{
    EXPECT_EQ (ParameterIds::forOscillator (1, "wave"), ParameterIds::o1wave);
    EXPECT_EQ (ParameterIds::forOscillator (2, "detune"), ParameterIds::o2detune);
    EXPECT_EQ (ParameterIds::forOscillator (3, "depth"), ParameterIds::o3depth);
}

TEST (ParameterLayout, HostTextsUseThreeDecimalsAndChoiceNames)
{
    ZyrvaneAudioProcessor processor;

    struct Case { const char* id; const char* text; };
    const Case cases[] {
        { "hpf", "748.228" }, { "lpf", "614.720" }, { "o1level", "0.041" }, { "o2pan", "-0.393" },
        { "pitchrelease", "0.147" }, { "o1wave", "SINE" }, { "o3wave", "SQUARE" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.apvts.getParameter (c.id)->getCurrentValueAsText(), c.text) << c.id;
}

TEST (ParameterLayout, ValuesAreClampedAndPutOnTheGrid)
{
    ZyrvaneAudioProcessor processor;

    struct Case { const char* id; float set; float stored; };
    const Case cases[] {
        { "hpf", 299.0f, 300.0f },
        { "hpf", 10000.0f, 4000.0f },
        { "o1level", 0.12345f, 0.123f },
        { "o1level", 0.1236f, 0.124f },
        { "pitchrelease", 0.0f, 0.001f },
        { "delaytime", 0.5004f, 0.5f },
        { "o2wave", 1.4f, 1.0f },
        { "o2wave", 1.6f, 2.0f },
        { "revon", 0.2f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setPlain (processor, c.id, c.set);
        EXPECT_NEAR (processor.apvts.getRawParameterValue (c.id)->load(), c.stored, 1e-6f) << c.id << " set to " << c.set;
    }
}
