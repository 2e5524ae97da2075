// A DAW saving a project and opening it again: the component state the host
// stores, and a fresh instance restored from it.

#include "BuiltPlugin.h"

namespace e2e
{
    namespace
    {
        using StateTest = BuiltPluginTest;

        struct Setting { const char* id; const char* text; };

        const Setting changed[] = {
            { "hpf",      "1000.000" },
            { "o2wave",   "SAW" },
            { "revon",    "Off" },
            { "glide",    "On" },
            { "o1detune", "-5.250" },
            { "envmod",   "0.125" },   // saved like every other, although it changes no sound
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
}
