#pragma once

#include <HostedPlugin.h>

#include <gtest/gtest.h>

namespace e2e
{
    using zyrvane::host::HostedPlugin;
    using zyrvane::host::MidiEventList;
    using zyrvane::host::TimedMidiEvent;

    inline juce::File builtBundle()
    {
        return juce::File (ZYRVANE_VST3_BUNDLE);
    }

    // A fresh instance of the built plug-in, loaded from its bundle.
    class BuiltPluginTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::String error;
            ASSERT_TRUE (plugin.load (builtBundle(), error)) << error;
        }

        void set (const juce::String& id, const juce::String& plainValue)
        {
            ASSERT_TRUE (plugin.setParameterText (id, plainValue)) << "no parameter " << id;
        }

        void setNormalised (const juce::String& id, float value)
        {
            ASSERT_TRUE (plugin.setParameterNormalised (id, value)) << "no parameter " << id;
        }

        // With the effect switches off and the master at 1 the output is the
        // voices' own sum, whatever the effects chain does.
        void bypassEffects()
        {
            for (auto* id : { "diston", "delayon", "revon", "filteron" })
                setNormalised (id, 0.0f);

            set ("master", "1");
        }

        // One plain sine voice to measure: oscillator 1 alone at the note's
        // pitch, no vibrato, no pitch envelope, full level from the first
        // sample, and the effects out of the way.
        void useSingleSine (const juce::String& level = "1")
        {
            bypassEffects();
            set ("o1wave", "SINE");
            set ("o1level", level);
            set ("o1pan", "0");
            set ("o1detune", "0");
            set ("o1depth", "0");
            set ("o2level", "0");
            set ("o3level", "0");
            set ("pitchdepth", "0");
            set ("ampdelay", "0");
            set ("ampattack", "0");
        }

        HostedPlugin plugin;
    };
}
