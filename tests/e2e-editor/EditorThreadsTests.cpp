// The editor on the screen while every thread of a host works on the
// plug-in at once: the audio thread plays chords, another thread automates
// the parameters and the message thread opens projects, all through the
// VST3 interfaces. Besides what it asserts, this is what the ThreadSanitizer
// stage (tools/sanitize.sh thread) watches for data races between the
// framework's plug-in side, the editor and the engine.

#include "EditorE2eSupport.h"
#include "support/ParameterTable.h"
#include "support/ThreadTestSupport.h"

#include <atomic>
#include <thread>

namespace editor_e2e
{
    namespace
    {
        using zyrvane::host::MidiEventList;

        using ThreadTest::firstDifference;
        using ThreadTest::savedValues;

        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 128;

        bool isWaveform (const juce::String& id) { return id.endsWith ("wave"); }
    }

    TEST (EditorThreads, ShowsTheLastValuesAfterAutomationAndProjectsFromOtherThreads)
    {
        ScreenProbe screen;
        ASSERT_TRUE (screen.isOpen());

        HostedPlugin plugin;
        juce::String error;
        ASSERT_TRUE (plugin.load (builtBundle(), error)) << error;

        const auto defaults = savedValues (plugin.getState());
        ASSERT_EQ (defaults.size(), static_cast<size_t> (ParameterTable::numParameters));

        // Every parameter but the three waveforms, whose buttons are lit
        // only when the editor opens or one is clicked, with its default.
        std::vector<std::pair<juce::String, float>> automated;

        for (const auto& [id, value] : defaults)
            if (! isWaveform (id))
                automated.emplace_back (id, plugin.findParameter (id)->defaultValue);

        // Three projects the user switches between, all settings but the
        // waveforms moved.
        juce::Random random (1207);
        std::vector<juce::MemoryBlock> projects;

        for (int p = 0; p < 3; ++p)
        {
            for (const auto& [id, defaultValue] : automated)
                plugin.setParameterNormalised (id, random.nextFloat());

            projects.push_back (plugin.getState());
        }

        for (const auto& [id, defaultValue] : automated)
            plugin.setParameterNormalised (id, defaultValue);

        plugin.prepare (sampleRate, blockSize);

        EditorOnScreen editor { plugin, screen };
        ASSERT_TRUE (editor.open());
        ASSERT_TRUE (editor.waitForView (View::oscillators));

        std::atomic<bool> automationPlayed { false }, userDone { false }, allFinite { true };

        // Chords come and go on the audio thread throughout.
        ThreadTest::AudioThread audio ([&] (int block) {
            MidiEventList events;

            for (const auto& change : ThreadTest::chordChanges (block, 20, 15))
                events.push_back ({ 0, change });

            allFinite = allFinite && ThreadTest::everySampleFinite (plugin.render (events, blockSize));
        });

        // A round of automation for every block the audio thread renders.
        // The last round, played once the user has stopped opening projects,
        // puts every setting back to its default.
        std::thread automation ([&] {
            juce::Random values (20240611);

            for (int round = 0; round < ThreadTest::rounds (200); ++round)
            {
                for (const auto& [id, defaultValue] : automated)
                    plugin.setParameterNormalised (id, values.nextFloat());

                for (const int blockBefore = audio.blocksRendered(); audio.blocksRendered() == blockBefore;)
                    std::this_thread::yield();
            }

            automationPlayed = true;

            while (! userDone)
                std::this_thread::yield();

            for (const auto& [id, defaultValue] : automated)
                plugin.setParameterNormalised (id, defaultValue);
        });

        // Meanwhile the user opens one project after another.
        int opened = 0;
        const bool played = runMessagesUntil ([&] {
            plugin.setState (projects[(size_t) (opened++ % 3)]);
            runMessagesFor (20);
            return automationPlayed.load(); },
                                              120000);

        userDone = true;
        automation.join();

        // The last values reach the processor with the next blocks and the
        // controls on the screen through the message thread.
        EXPECT_TRUE (played);
        EXPECT_TRUE (runMessagesUntil ([&] { return firstDifference (savedValues (plugin.getState()), defaults).isEmpty(); },
                                       60000))
            << "the plug-in did not come back to its defaults";
        EXPECT_TRUE (editor.waitForView (View::oscillators));

        audio.stop();

        EXPECT_GT (opened, 0);
        EXPECT_TRUE (allFinite);
        EXPECT_TRUE (editor.close());
    }
}
