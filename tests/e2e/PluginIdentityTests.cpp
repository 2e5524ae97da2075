// What a DAW learns about the plug-in before it plays: identity, programs,
// buses and the layouts it takes.

#include "BuiltPlugin.h"

namespace e2e
{
    namespace
    {
        using Set = juce::AudioChannelSet;
        using IdentityTest = BuiltPluginTest;
        using BusTest = BuiltPluginTest;
    }

    TEST_F (IdentityTest, PresentsItselfAsTheZyrvaneInstrument)
    {
        const auto identity = plugin.getIdentity();

        // The identity strings a host displays are checked exactly, including the empty vendor URL
        // and e-mail.
        EXPECT_EQ (identity.name, "Zyrvane V1.27");
        EXPECT_EQ (identity.vendor, "Zyrvane");
        EXPECT_EQ (identity.vendorUrl, "");
        EXPECT_EQ (identity.vendorEmail, "");
        EXPECT_EQ (identity.category, "Instrument|Synth");
        EXPECT_EQ (identity.version, "1.27.0");
        EXPECT_EQ (identity.sdkVersion, "VST 3.8.0");
        EXPECT_TRUE (identity.isInstrument);
    }

    TEST_F (IdentityTest, HasOneProgramWithAnEmptyName)
    {
        const auto programs = plugin.getProgramNames();

        // Exactly one program, and its name is the empty string.
        ASSERT_EQ (programs.size(), 1u);
        EXPECT_EQ (programs[0], "");
    }

    TEST_F (BusTest, HasOneStereoOutputNamedOutputAndNoAudioInput)
    {
        // true asks for input buses: there must be none.
        EXPECT_TRUE (plugin.getAudioBuses (true).empty());

        const auto outputs = plugin.getAudioBuses (false);
        ASSERT_EQ (outputs.size(), 1u);
        EXPECT_EQ (outputs[0].name, "Output");
        EXPECT_EQ (outputs[0].layout, Set::stereo());
        EXPECT_TRUE (outputs[0].enabledByDefault);
    }

    TEST_F (BusTest, TakesMidiOnOneInputBusAndSendsNone)
    {
        const auto midiInputs = plugin.getEventBuses (true);

        ASSERT_EQ (midiInputs.size(), 1u);
        EXPECT_EQ (midiInputs[0].name, "MIDI Input");
        // One MIDI input bus carrying all 16 MIDI channels, and no event output.
        EXPECT_EQ (midiInputs[0].numChannels, 16);
        EXPECT_TRUE (plugin.getEventBuses (false).empty());
    }

    TEST_F (BusTest, AcceptsOnlyAStereoOutputWithoutInput)
    {
        struct Case
        {
            const char* description;
            std::vector<Set> inputs, outputs;
            bool accepted;
        };

        // Of these six requests only the two with a stereo output and no active input are
        // accepted; a disabled input counts as none.
        const Case cases[] = {
            { "stereo out, no input", {}, { Set::stereo() }, true },
            { "stereo out, disabled input", { Set::disabled() }, { Set::stereo() }, true },
            { "mono out", {}, { Set::mono() }, false },
            { "5.1 out", {}, { Set::create5point1() }, false },
            { "mono in, stereo out", { Set::mono() }, { Set::stereo() }, false },
            { "stereo in, stereo out", { Set::stereo() }, { Set::stereo() }, false },
        };

        for (const auto& c : cases)
            EXPECT_EQ (plugin.isLayoutAccepted (c.inputs, c.outputs), c.accepted) << c.description;
    }

    TEST_F (BusTest, StillPlaysInStereoAfterRefusedLayoutRequests)
    {
        // The refusals must leave the instance in its stereo layout, which the render below
        // checks.
        plugin.isLayoutAccepted ({}, { Set::mono() });
        plugin.isLayoutAccepted ({}, { Set::create5point1() });
        plugin.isLayoutAccepted ({ Set::stereo() }, { Set::stereo() });

        // The parameters are set before prepare, and prepare comes before render.
        set ("o1level", "1");
        bypassEffects();
        plugin.prepare (48000.0, 512);
        // One note-on (note 69) and 4800 samples, a tenth of a second at 48000 Hz. Both channels
        // must carry signal.
        const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, 69) }, 4800);

        ASSERT_EQ (audio.getNumChannels(), 2);
        EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.0f);
        EXPECT_GT (audio.getMagnitude (1, 0, audio.getNumSamples()), 0.0f);
    }
}
