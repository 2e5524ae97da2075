// The parameters a DAW lists, automates and saves: their order, VST3 IDs,
// names, defaults and texts.

#include "BuiltPlugin.h"

#include <algorithm>
#include <cmath>

namespace e2e
{
    namespace
    {
        using ParameterTest = BuiltPluginTest;

        struct Expected
        {
            const char* id;
            const char* name;
            float min, max, defaultValue;  // plain values; a choice counts 0 to 2, a switch 0 to 1
            const char* defaultText;
        };

        // In host order.
        const Expected expectedParameters[] = {
            { "o1wave",        "OSC 1 WAVE",         0.0f,    2.0f,    0.0f,     "SINE" },
            { "o1level",       "OSC LEVEL",          0.0f,    1.0f,    0.041f,   "0.041" },
            { "o1pan",         "OSC PAN",           -1.0f,    1.0f,    0.247f,   "0.247" },
            { "o1detune",      "OSC PITCH",        -12.0f,   12.0f,   12.0f,     "12.000" },
            { "o1rate",        "VIB RATE",           0.0f,   20.0f,    0.0f,     "0.000" },
            { "o1time",        "VIB TIME",           0.0f,    2.0f,    0.0f,     "0.000" },
            { "o1depth",       "VIB DEPTH",          0.0f,   24.0f,    0.0f,     "0.000" },
            { "o2wave",        "OSC 2 WAVE",         0.0f,    2.0f,    0.0f,     "SINE" },
            { "o2level",       "OSC LEVEL",          0.0f,    1.0f,    0.305f,   "0.305" },
            { "o2pan",         "OSC PAN",           -1.0f,    1.0f,   -0.393f,   "-0.393" },
            { "o2detune",      "OSC PITCH",        -12.0f,   12.0f,    7.0f,     "7.000" },
            { "o2rate",        "VIB RATE",           0.0f,   20.0f,    0.0f,     "0.000" },
            { "o2time",        "VIB TIME",           0.0f,    2.0f,    0.0f,     "0.000" },
            { "o2depth",       "VIB DEPTH",          0.0f,   24.0f,    0.0f,     "0.000" },
            { "o3wave",        "OSC 3 WAVE",         0.0f,    2.0f,    1.0f,     "SQUARE" },
            { "o3level",       "OSC LEVEL",          0.0f,    1.0f,    0.298f,   "0.298" },
            { "o3pan",         "OSC PAN",           -1.0f,    1.0f,    0.0f,     "0.000" },
            { "o3detune",      "OSC PITCH",        -12.0f,   12.0f,    0.0f,     "0.000" },
            { "o3rate",        "VIB RATE",           0.0f,   20.0f,    0.0f,     "0.000" },
            { "o3time",        "VIB TIME",           0.0f,    2.0f,    0.0f,     "0.000" },
            { "o3depth",       "VIB DEPTH",          0.0f,   24.0f,    0.0f,     "0.000" },
            { "glide",         "GLIDE",              0.0f,    1.0f,    0.0f,     "Off" },
            { "poly",          "POLY",               0.0f,    1.0f,    0.0f,     "Off" },
            { "diston",        "diston",             0.0f,    1.0f,    1.0f,     "On" },
            { "delayon",       "delayon",            0.0f,    1.0f,    1.0f,     "On" },
            { "revon",         "revon",              0.0f,    1.0f,    1.0f,     "On" },
            { "filteron",      "filteron",           0.0f,    1.0f,    1.0f,     "On" },
            { "ampdelay",      "AMP DELAY",          0.0f,    0.3f,    0.0f,     "0.000" },
            { "ampattack",     "AMP ATTACK",         0.0f,    0.5f,    0.0f,     "0.000" },
            { "amphold",       "AMP HOLD",           0.0f,    1.5f,    0.17f,    "0.170" },
            { "ampdecay",      "AMP DECAY",          0.0f,    2.0f,    0.0f,     "0.000" },
            { "ampsustain",    "AMP SUSTAIN TIME",   0.0f,    2.0f,    0.589f,   "0.589" },
            { "amprelease",    "AMP RELEASE",        0.0f,    1.5f,    0.85f,    "0.850" },
            { "amptensionA",   "AMP TENSION",       -0.9f,    0.9f,    0.0f,     "0.000" },
            { "amptensionD",   "AMP TENSION",       -0.9f,    0.9f,    0.0f,     "0.000" },
            { "amptensionR",   "AMP TENSION",       -0.9f,    0.9f,    0.0f,     "0.000" },
            { "pitchdelay",    "PITCH DELAY",        0.0f,    0.3f,    0.0f,     "0.000" },
            { "pitchattack",   "PITCH ATTACK",       0.0f,    0.5f,    0.055f,   "0.055" },
            { "pitchhold",     "PITCH HOLD",         0.0f,    1.5f,    0.497f,   "0.497" },
            { "pitchdecay",    "PITCH DECAY",        0.0f,    2.0f,    0.475f,   "0.475" },
            { "pitchsustain",  "PITCH SUSTAIN TIME", 0.0f,    2.0f,    0.205f,   "0.205" },
            { "pitchrelease",  "PITCH RELEASE",      0.001f,  1.5f,    0.147f,   "0.147" },
            { "pitchtensionA", "PITCH TENSION",     -0.9f,    0.9f,    0.9f,     "0.900" },
            { "pitchtensionD", "PITCH TENSION",     -0.9f,    0.9f,    0.0f,     "0.000" },
            { "pitchtensionR", "PITCH TENSION",     -0.9f,    0.9f,    0.4f,     "0.400" },
            { "pitchdepth",    "PITCH DEPTH",      -24.0f,   24.0f,   12.0f,     "12.000" },
            { "cab",           "CAB AMOUNT",         0.0f,    1.0f,    1.0f,     "1.000" },
            { "distwet",       "DIST WET",           0.0f,    1.0f,    1.0f,     "1.000" },
            { "drive",         "DRIVE",              0.0f,    1.0f,    1.0f,     "1.000" },
            { "delay",         "DELAY MIX",          0.0f,    1.0f,    0.734f,   "0.734" },
            { "delaytime",     "DELAY TIME",         0.02f,   0.8f,    0.436f,   "0.436" },
            { "feedback",      "FEEDBACK",           0.0f,    0.85f,   0.6f,     "0.600" },
            { "cutoff",        "DELAY CUTOFF",       0.0f,    1.0f,    0.758f,   "0.758" },
            { "revsize",       "REVERB SIZE",        0.0f,    1.0f,    0.8f,     "0.800" },
            { "revtime",       "REVERB TIME",        0.05f,   5.0f,    4.4f,     "4.400" },
            { "revwet",        "REVERB WET",         0.0f,    1.0f,    1.0f,     "1.000" },
            { "hpf",           "HPF",              300.0f, 4000.0f,  748.228f,   "748.228" },
            { "lpf",           "LPF",               20.0f, 1000.0f,  614.72f,    "614.720" },
            { "filterwet",     "FILTER WET",         0.0f,    1.0f,    1.0f,     "1.000" },
            { "res",           "RESONANCE",          0.1f,    0.95f,   0.65f,    "0.650" },
            { "envmod",        "FILTER ENV",         0.0f,    1.0f,    0.55f,    "0.550" },
            { "master",        "MASTER",             0.0f,    1.0f,    0.75f,    "0.750" },
        };

        constexpr juce::uint32 frameworkBypassId = 0x62797073; // 'byps'
    }

    TEST_F (ParameterTest, ListsTheSixtyTwoParametersInOrderThenTheBypass)
    {
        const auto parameters = plugin.getParameters();
        constexpr auto numOwn = std::size (expectedParameters);

        ASSERT_EQ (parameters.size(), numOwn + 1);

        for (size_t i = 0; i < numOwn; ++i)
        {
            const auto& expected = expectedParameters[i];
            const auto& actual = parameters[i];
            SCOPED_TRACE (testing::Message() << "index " << i << " (" << expected.id << ")");

            EXPECT_EQ (actual.index, static_cast<int> (i));
            EXPECT_EQ (actual.vstId, HostedPlugin::vstParameterIdFor (expected.id));
            EXPECT_EQ (actual.name, expected.name);
            EXPECT_EQ (actual.label, "");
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
        for (const auto& p : plugin.getParameters())
        {
            if (p.name.endsWith ("WAVE"))
            {
                EXPECT_EQ (p.numSteps, 3) << p.name;
            }
            else if (p.defaultText == "On" || p.defaultText == "Off")
            {
                EXPECT_EQ (p.numSteps, 2) << p.name;
            }
        }
    }

    TEST_F (ParameterTest, OffersNoParametersStandingInForMidiControllers)
    {
        // The framework numbers such parameters from 'mdm' upwards, 130 per channel.
        constexpr juce::uint32 firstControllerId = 0x6d636d00;

        for (const auto& p : plugin.getParameters())
            EXPECT_FALSE (p.vstId >= firstControllerId && p.vstId < firstControllerId + 16 * 130)
                << p.name << " has ID " << p.vstId;

        EXPECT_EQ (plugin.getParameters().size(), 63u);
    }

    TEST (ParameterIdRule, TheVst3NumberFollowsFromTheIdStringAlone)
    {
        // 31 * h + character over the ID, top bit cleared; worked by hand.
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("cab"), 98244u);     // 99 * 31^2 + 97 * 31 + 98
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("hpf"), 103518u);
        EXPECT_EQ (HostedPlugin::vstParameterIdFor ("o1wave"), 1079246747u); // 3226730395 without its top bit
        EXPECT_EQ (HostedPlugin::vstParameterIdFor (""), 0u);
    }

    TEST_F (ParameterTest, SettingByTextGoesThroughThePluginsOwnConversion)
    {
        struct Case { const char* id; const char* text; float normalised; const char* shownAs; };

        const Case cases[] = {
            { "o2wave",   "SAW",     1.0f,         "SAW" },
            { "o3wave",   "SINE",    0.0f,         "SINE" },
            { "hpf",      "4000",    1.0f,         "4000.000" },
            { "hpf",      "299",     0.0f,         "300.000" },   // clamped to the range
            { "o1pan",    "-0.5",    0.25f,        "-0.500" },
            { "lpf",      "510",     490.0f / 980.0f, "510.000" },
            { "revon",    "Off",     0.0f,         "Off" },
            { "glide",    "On",      1.0f,         "On" },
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

        EXPECT_FALSE (plugin.setParameterText ("nosuchid", "1"));
        EXPECT_FALSE (plugin.findParameter ("nosuchid").has_value());
    }

    // The plug-in's own text conversion makes NaN of "nan" for a number
    // parameter, and the host hands it on as it is. The instance must sound
    // as one left at its defaults, and follow the next normal value.
    TEST_F (ParameterTest, TheTextNanSoundsAsTheDefault)
    {
        HostedPlugin clean;
        juce::String error;
        ASSERT_TRUE (clean.load (builtBundle(), error)) << error;

        for (auto* id : { "delaytime", "master", "feedback", "cutoff", "lpf", "hpf", "res", "drive",
                          "o1level", "o2detune", "pitchdepth", "revsize" })
            set (id, "nan");

        constexpr int blockSize = 512;
        const MidiEventList notes { TimedMidiEvent::noteOn (0, 48), TimedMidiEvent::noteOn (0, 60),
                                    TimedMidiEvent::noteOn (0, 67), TimedMidiEvent::noteOff (20 * blockSize, 60) };

        auto expectSameFiniteSound = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
        {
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
        ASSERT_NO_FATAL_FAILURE (expectSameFiniteSound (plugin.render (notes, 48 * blockSize), clean.render (notes, 48 * blockSize)));

        for (auto* host : { &plugin, &clean })
            ASSERT_TRUE (host->setParameterText ("master", "0.5"));

        ASSERT_NO_FATAL_FAILURE (expectSameFiniteSound (plugin.render (notes, 24 * blockSize), clean.render (notes, 24 * blockSize)));
    }
}
