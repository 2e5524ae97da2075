/*
 * Checks the processor's parameter list against ParameterTable, row by row: id, name, host index,
 * default, range and kind. It then checks how oscillator ids are composed, how values show as host
 * text, and how set values are clamped and snapped to the grid.
 */
#include "ProcessorTestSupport.h"
#include "engine/ParameterIds.h"
#include "engine/ZyrvaneAudioProcessor.h"
#include "support/ParameterTable.h"

#include <gtest/gtest.h>

TEST (ParameterLayout, EveryParameterInHostOrderWithRangesAndDefaults)
{
    ZyrvaneAudioProcessor processor;
    const auto& params = processor.getParameters();
    // The host list, the table and ParameterIds must all agree on the count, or rows would index
    // past the list.
    ASSERT_EQ (params.size(), ParameterTable::numParameters);
    EXPECT_EQ (ParameterIds::numParameters, ParameterTable::numParameters);

    using ParameterTable::Kind;

    for (const auto& row : ParameterTable::rows)
    {
        SCOPED_TRACE (row.id);

        // Looking a row up by its hostIndex checks the host order, not only that the parameter
        // exists.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[row.hostIndex]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getParameterIndex(), row.hostIndex);
        EXPECT_EQ (ranged->getCurrentValueAsText(), row.defaultText);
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
        // The normalised default, mapped back to a plain value, must give the table's default.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1e-4f);

        switch (row.kind)
        {
            case Kind::floating:
                EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
                // Linear ranges on a 0.001 grid, which is why the host texts below show three
                // decimals.
                EXPECT_EQ (range.interval, 0.001f);
                EXPECT_EQ (range.skew, 1.0f);
                EXPECT_FALSE (range.symmetricSkew);
                break;
            case Kind::choice:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged);
                ASSERT_NE (choice, nullptr);
                EXPECT_EQ (choice->choices, (juce::StringArray { "SINE", "SQUARE", "SAW" }));
                // Choices and toggles store whole values, so these compare exactly, unlike the
                // tolerance used for floats above.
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
    // An oscillator number and suffix compose to the same id as the named constant.
    EXPECT_EQ (ParameterIds::forOscillator (1, "wave"), ParameterIds::o1wave);
    EXPECT_EQ (ParameterIds::forOscillator (2, "detune"), ParameterIds::o2detune);
    EXPECT_EQ (ParameterIds::forOscillator (3, "depth"), ParameterIds::o3depth);
}

TEST (ParameterLayout, HostTextsUseThreeDecimalsAndChoiceNames)
{
    ZyrvaneAudioProcessor processor;

    struct Case
    {
        const char* id;
        const char* text;
    };
    const Case cases[] {
        { "hpf", "748.228" },
        { "lpf", "614.720" },
        { "o1level", "0.041" },
        { "o2pan", "-0.393" },
        { "pitchrelease", "0.147" },
        { "o1wave", "SINE" },
        { "o3wave", "SQUARE" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.apvts.getParameter (c.id)->getCurrentValueAsText(), c.text) << c.id;
}

TEST (ParameterLayout, ValuesAreClampedAndPutOnTheGrid)
{
    ZyrvaneAudioProcessor processor;

    struct Case
    {
        const char* id;
        float set;
        float stored;
    };
    // Values are clamped, then rounded to the grid. hpf 299 rises to its 300 minimum and 10000
    // falls to its 4000 maximum. 0.12345 rounds down to 0.123 but 0.1236 rounds up to 0.124.
    // o2wave 1.4 and 1.6 round to indices 1 and 2, and a toggle set to 0.2 stores 0.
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
