// A DAW saving a project and opening it again: the component state the host
// stores, and a fresh instance restored from it.

#include "BuiltPlugin.h"
#include "support/ParameterTable.h"
#include "support/StateBlocks.h"

#include <cmath>
#include <map>

namespace e2e
{
    namespace
    {
        using StateTest = BuiltPluginTest;

        struct Setting
        {
            const char* id;
            const char* text;
        };

        const Setting changed[] = {
            { "hpf", "1000.000" },
            { "o2wave", "SAW" },
            { "revon", "Off" },
            { "glide", "On" },
            { "o1detune", "-5.250" },
            { "envmod", "0.125" },  // saved like every other, although it changes no sound
        };
    }

    TEST_F (StateTest, AFreshInstanceRestoresWhatTheHostSaved)
    {
        for (const auto& s : changed)
            set (s.id, s.text);

        const auto saved = plugin.getState();

        // The framework's binary XML block comes first; the plug-in
        // framework adds its own trailer after it.
        ASSERT_GT (saved.getSize(), 8u);
        EXPECT_EQ (juce::String (static_cast<const char*> (saved.getData()), 4), "VC2!");
        const auto* bytes = static_cast<const char*> (saved.getData());
        EXPECT_TRUE (juce::String::fromUTF8 (bytes + 8, static_cast<int> (saved.getSize()) - 8).contains ("<Zyrvane"));

        HostedPlugin reopened;
        juce::String error;
        ASSERT_TRUE (reopened.load (builtBundle(), error)) << error;
        ASSERT_TRUE (reopened.setState (saved));

        for (const auto& s : changed)
        {
            const auto p = reopened.findParameter (s.id);
            ASSERT_TRUE (p.has_value()) << s.id;
            EXPECT_EQ (p->currentText, s.text) << s.id;
        }

        EXPECT_EQ (reopened.findParameter ("lpf")->currentText, "614.720");
        EXPECT_EQ (reopened.getState(), saved);
    }

    TEST_F (StateTest, UnreadableBytesLeaveTheParametersAsTheyAre)
    {
        set ("hpf", "2000");

        const char garbage[] = "not a saved state";
        plugin.setState (juce::MemoryBlock (garbage, sizeof (garbage)));

        EXPECT_EQ (plugin.findParameter ("hpf")->currentText, "2000.000");
    }

    TEST_F (StateTest, HostileBlocksLeaveTheParametersAsTheyAre)
    {
        set ("hpf", "2000");

        // Blocks that hung the plug-in, overflowed its stack and read past
        // the end of the text, as a project file can hold them.
        const juce::MemoryBlock hostile[] = {
            blockOfBytes ("<Zyrvane><?x?>1</Zyrvane>"),
            blockOfBytes (repeated ("<a>", 100000)),
            blockOfBytes ("<Zyrvane><PARAM id=\"hpf\" value=\"500\"/>\xff"),
            blockOfBytes ("<Zyrvane><PARAM id=\"hpf\" value=\"1e4160000080\"/></Zyrvane>"),
        };

        for (const auto& b : hostile)
        {
            ASSERT_TRUE (plugin.setState (b));
            EXPECT_EQ (plugin.findParameter ("hpf")->currentText, "2000.000");
        }

        // The plug-in still plays, and its state still goes to a new instance.
        useSingleSine();
        plugin.prepare (48000.0, 256);
        const auto sound = plugin.render ({ TimedMidiEvent::noteOn (0, 60) }, 256);
        EXPECT_GT (sound.getMagnitude (0, 256), 0.1f);

        HostedPlugin reopened;
        juce::String error;
        ASSERT_TRUE (reopened.load (builtBundle(), error)) << error;
        ASSERT_TRUE (reopened.setState (plugin.getState()));
        EXPECT_EQ (reopened.findParameter ("hpf")->currentText, "2000.000");
    }

    TEST_F (StateTest, EveryParameterComesBackFromAProject)
    {
        // Move every parameter away from its default, those without effect too.
        const auto parameters = plugin.getParameters();
        std::map<juce::uint32, juce::String> savedTexts;

        auto& hostedParameters = plugin.getInstance()->getParameters();
        for (const auto& p : parameters)
        {
            if (p.isBypass)
                continue;

            const float moved = p.numSteps == 2 ? 1.0f - p.defaultValue
                                                : std::fmod (p.defaultValue + 0.37f + 0.01f * (float) (p.index % 7), 1.0f);
            hostedParameters[p.index]->setValueNotifyingHost (moved);
        }

        for (const auto& p : plugin.getParameters())
            if (! p.isBypass)
            {
                EXPECT_NE (p.currentText, p.defaultText) << p.name << " did not move";
                savedTexts[p.vstId] = p.currentText;
            }

        const auto saved = plugin.getState();

        HostedPlugin reopened;
        juce::String error;
        ASSERT_TRUE (reopened.load (builtBundle(), error)) << error;
        ASSERT_TRUE (reopened.setState (saved));

        int checked = 0;
        for (const auto& p : reopened.getParameters())
            if (! p.isBypass)
            {
                EXPECT_EQ (p.currentText, savedTexts[p.vstId]) << p.name << " (index " << p.index << ")";
                ++checked;
            }

        EXPECT_EQ (checked, ParameterTable::numParameters);
    }

    TEST_F (StateTest, ARestoreWhileProcessingReachesTheSoundFromTheNextBlock)
    {
        useSingleSine();
        set ("o1wave", "SQUARE");
        plugin.prepare (48000.0, 256);

        MidiEventList held { TimedMidiEvent::noteOn (0, 60) };
        const auto loud = plugin.render (held, 256);
        EXPECT_NEAR (loud.getSample (0, 1), 0.34f, 1e-6f);

        // The same sound at half the oscillator level, saved from another instance.
        HostedPlugin other;
        juce::String error;
        ASSERT_TRUE (other.load (builtBundle(), error)) << error;
        other.setState (plugin.getState());
        ASSERT_TRUE (other.setParameterText ("o1level", "0.5"));

        plugin.setState (other.getState());
        const auto quieter = plugin.render ({}, 256);
        EXPECT_NEAR (quieter.getSample (0, 1), 0.17f, 1e-6f);
        EXPECT_NEAR (std::abs (quieter.getSample (1, 255)), 0.17f, 1e-6f);
    }
}
