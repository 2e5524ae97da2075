// The parameters a DAW lists, automates and saves: their order, VST3 IDs,
// names, defaults and texts.

#include "BuiltPlugin.h"

#include "support/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace e2e
{
    namespace
    {
        using ParameterTest = BuiltPluginTest;

        constexpr juce::uint32 frameworkBypassId = 0x62797073;  // 'byps'
    }

    TEST_F (ParameterTest, ListsItsParametersInOrderThenTheBypass)
    {
        const auto parameters = plugin.getParameters();
        // The count includes the bypass, which the table has no row for and which comes last.
        ASSERT_EQ (parameters.size(), static_cast<size_t> (ParameterTable::numHostParameters));

        for (const auto& expected : ParameterTable::rows)
        {
            const auto& actual = parameters[static_cast<size_t> (expected.hostIndex)];
            SCOPED_TRACE (testing::Message() << "index " << expected.hostIndex << " (" << expected.id << ")");

            EXPECT_EQ (actual.index, expected.hostIndex);
            EXPECT_EQ (actual.vstId, HostedPlugin::vstParameterIdFor (expected.id));
            EXPECT_EQ (actual.name, expected.name);
            EXPECT_EQ (actual.label, "");
            // A default is reported normalised to 0 to 1: (default − min) / (max − min) over the
            // row's range.
            EXPECT_NEAR (actual.defaultValue, (expected.defaultValue - expected.min) / (expected.max - expected.min), 1.0e-6);
            EXPECT_EQ (actual.defaultText, expected.defaultText);
            EXPECT_TRUE (actual.isAutomatable);
            EXPECT_FALSE (actual.isBypass);
        }

        const auto& bypass = parameters.back();
        EXPECT_EQ (bypass.name, "Bypass");
        EXPECT_EQ (bypass.vstId, frameworkBypassId);
        EXPECT_TRUE (bypass.isBypass);
        EXPECT_EQ (bypass.defaultValue, 0.0f);
        EXPECT_EQ (bypass.defaultText, "Off");
    }

    TEST_F (ParameterTest, ChoicesAndSwitchesHaveDiscreteSteps)
    {
        const auto parameters = plugin.getParameters();
        ASSERT_EQ (parameters.size(), static_cast<size_t> (ParameterTable::numHostParameters));

        for (const auto& row : ParameterTable::rows)
        {
            const auto& p = parameters[static_cast<size_t> (row.hostIndex)];

            if (row.kind == ParameterTable::Kind::choice)
            {
                // Choices are expected to have 3 steps and toggles 2. Other kinds are not checked.
                EXPECT_EQ (p.numSteps, 3) << row.id;
            }
            else if (row.kind == ParameterTable::Kind::toggle)
            {
                EXPECT_EQ (p.numSteps, 2) << row.id;
            }
        }

        EXPECT_EQ (parameters.back().numSteps, 2) << "the bypass";
    }

    TEST_F (ParameterTest, OffersNoParametersStandingInForMidiControllers)
    {
        // The framework numbers such parameters from 'mdm' upwards, 130 per channel.
        constexpr juce::uint32 firstControllerId = 0x6d636d00;

        // An ID in this block would mean the framework added controller parameters, 16 channels
        // times 130 IDs.
        for (const auto& p : plugin.getParameters())
            EXPECT_FALSE (p.vstId >= firstControllerId && p.vstId < firstControllerId + 16 * 130)
                << p.name << " has ID " << p.vstId;

        // The count also rules out extra parameters with IDs outside that block.
        EXPECT_EQ (plugin.getParameters().size(), static_cast<size_t> (ParameterTable::numHostParameters));
    }

    TEST (ParameterIdRule, TheVst3NumberFollowsFromTheIdStringAlone)
    {
        // 31 * h + character over the ID, top bit cleared; worked by hand.
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("cab"), 98244u);  // 99 * 31^2 + 97 * 31 + 98
        // h, p and f are 104, 112 and 102: 104 * 961 + 112 * 31 + 102 = 103518.
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("hpf"), 103518u);
        // 3226730395 − 2147483648 = 1079246747.
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("o1wave"), 1079246747u);  // 3226730395 without its top bit
        // With no characters the sum never leaves its start of 0.
        EXPECT_EQ (HostedPlugin::vstParameterIdFor (""), 0u);
    }

    TEST_F (ParameterTest, SettingByTextGoesThroughThePluginsOwnConversion)
    {
        struct Case
        {
            const char* id;
            const char* text;
            float normalised;
            const char* shownAs;
        };

        // The text is converted by the plug-in itself. Out-of-range values are clamped: hpf 299
        // becomes normalised 0 and reads back as 300.000. Numbers read back with three decimals,
        // choices and switches as their names.
        const Case cases[] = {
            { "o2wave", "SAW", 1.0f, "SAW" },
            { "o3wave", "SINE", 0.0f, "SINE" },
            { "hpf", "4000", 1.0f, "4000.000" },
            { "hpf", "299", 0.0f, "300.000" },  // clamped to the range
            { "o1pan", "-0.5", 0.25f, "-0.500" },
            { "lpf", "510", 490.0f / 980.0f, "510.000" },
            { "revon", "Off", 0.0f, "Off" },
            { "glide", "On", 1.0f, "On" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.id << " = " << c.text);
            ASSERT_TRUE (plugin.setParameterText (c.id, c.text));

            const auto p = plugin.findParameter (c.id);
            ASSERT_TRUE (p.has_value());
            EXPECT_NEAR (p->currentValue, c.normalised, 1.0e-6);
            EXPECT_EQ (p->currentText, c.shownAs);
        }

        // An unknown ID is reported as false, not as an error.
        EXPECT_FALSE (plugin.setParameterText ("nosuchid", "1"));
        EXPECT_FALSE (plugin.findParameter ("nosuchid").has_value());
    }

    // The plug-in's own text conversion makes NaN of "nan" for a number
    // parameter, and the host hands it on as it is. The instance must sound
    // as one left at its defaults, and follow the next normal value.
    TEST_F (ParameterTest, TheTextNanSoundsAsTheDefault)
    {
        // A second instance left untouched gives the reference sound at the defaults.
        HostedPlugin clean;
        juce::String error;
        ASSERT_TRUE (clean.load (builtBundle(), error)) << error;

        // These go to the fixture's instance; set asserts that the host accepted each "nan" text.
        for (auto* id : { "delaytime", "master", "feedback", "cutoff", "lpf", "hpf", "res", "drive",
                          "o1level", "o2detune", "pitchdepth", "revsize" })
            set (id, "nan");

        constexpr int blockSize = 512;
        // A three-note chord from sample 0, with the middle note released after 20 blocks.
        const MidiEventList notes { TimedMidiEvent::noteOn (0, 48), TimedMidiEvent::noteOn (0, 60),
                                    TimedMidiEvent::noteOn (0, 67), TimedMidiEvent::noteOff (20 * blockSize, 60) };

        // Every sample must be finite and bit-identical to the reference. The peak check makes
        // sure two silent renders cannot pass.
        auto expectSameFiniteSound = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b) {
            ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
            float peak = 0.0f;

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < a.getNumSamples(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (a.getSample (c, i))) << "channel " << c << " sample " << i;
                    ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << " sample " << i;
                    peak = std::max (peak, std::abs (a.getSample (c, i)));
                }

            EXPECT_GT (peak, 0.01f);
        };

        plugin.prepare (48000.0, blockSize);
        clean.prepare (48000.0, blockSize);
        // A fatal assertion inside the lambda only leaves the lambda. ASSERT_NO_FATAL_FAILURE
        // makes it stop the test.
        ASSERT_NO_FATAL_FAILURE (expectSameFiniteSound (plugin.render (notes, 48 * blockSize), clean.render (notes, 48 * blockSize)));

        // After both instances get the same ordinary value, they must still sound alike, so the
        // instance given NaN follows the new value.
        for (auto* host : { &plugin, &clean })
            ASSERT_TRUE (host->setParameterText ("master", "0.5"));

        ASSERT_NO_FATAL_FAILURE (expectSameFiniteSound (plugin.render (notes, 24 * blockSize), clean.render (notes, 24 * blockSize)));
    }
}
