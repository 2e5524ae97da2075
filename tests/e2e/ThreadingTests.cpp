// The built plug-in driven through its VST3 interfaces from several threads
// at once, as a DAW drives it: the audio thread renders without pause while
// the message thread restores and saves the project, or while another thread
// plays the host's automation. Besides what they assert, these tests are
// what the ThreadSanitizer stage (tools/sanitize.sh thread) watches for data
// races on both sides of the VST3 boundary.

#include "BuiltPlugin.h"
#include "support/ParameterTable.h"
#include "support/ThreadTestSupport.h"

#include <atomic>
#include <iterator>
#include <thread>

namespace e2e
{
    namespace
    {
        using namespace ThreadTest;
        using MessageLoop::runMessagesUntil;
        using ThreadsTest = BuiltPluginTest;

        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 64;
    }

    TEST_F (ThreadsTest, AProjectRestoredWhileTheAudioPlaysIsHeardFromTheNextBlock)
    {
        // Saved projects that differ in oscillator 1's level alone.
        const char* levels[] { "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9" };
        constexpr int numLevels = (int) std::size (levels);

        useSingleSine();
        set ("o1wave", "SQUARE");

        std::vector<juce::MemoryBlock> projects;
        std::vector<SavedValues> expectedValues;

        for (auto* level : levels)
        {
            set ("o1level", level);
            projects.push_back (plugin.getState());
            expectedValues.push_back (savedValues (projects.back()));
        }

        auto levelOfGeneration = [&] (int g) { return juce::String (levels[g % numLevels]).getFloatValue(); };

        plugin.setState (projects[0]);
        plugin.prepare (sampleRate, blockSize);

        // The host holds the settings made above as changes still to be sent
        // with its next block, carrying the values the restore just gave them.
        // Sent by the audio thread while a later restore runs, they would put
        // the first project's level back over the newer one. One silent block
        // hands them over before the projects start to switch.
        plugin.render ({}, blockSize);

        // Generation g restores projects[g % numLevels].
        const int generations = rounds (100);
        RestoreWatch watch;

        std::atomic<bool> allFinite { true };

        AudioThread audio ([&] (int block) {
            watch.blockBegins();
            const auto buffer = plugin.render (block == 0 ? MidiEventList { TimedMidiEvent::noteOn (0, 60) } : MidiEventList {},
                                               blockSize);
            allFinite = allFinite && everySampleFinite (buffer);
            watch.blockRendered (block, buffer, levelOfGeneration);
        });

        // The message thread opens project after project, as a user
        // switching between them while the transport runs, and saves each.
        int savesDiffering = 0;
        juce::String firstSaveDifference;

        for (int g = 1; g <= generations; ++g)
        {
            watch.begun = g;
            plugin.setState (projects[(size_t) (g % numLevels)]);
            watch.done = g;

            const auto difference = firstDifference (savedValues (plugin.getState()), expectedValues[(size_t) (g % numLevels)]);

            if (difference.isNotEmpty() && savesDiffering++ == 0)
                firstSaveDifference = difference;

            const int blocksAtRestore = audio.blocksRendered();
            ASSERT_TRUE (runMessagesUntil ([&] { return audio.blocksRendered() >= blocksAtRestore + 2; }, hangLimit))
                << "the audio thread stopped after block " << audio.blocksRendered();
        }

        audio.stop();

        EXPECT_TRUE (allFinite.load());
        EXPECT_EQ (watch.mixedBlocks.load(), 0) << "first at block " << watch.firstBadBlock.load();
        EXPECT_EQ (watch.blocksFromAnOlderState.load(), 0) << "first at block " << watch.firstBadBlock.load();
        EXPECT_EQ (savesDiffering, 0) << "first in " << firstSaveDifference;
        EXPECT_EQ (firstDifference (savedValues (plugin.getState()), expectedValues[(size_t) (generations % numLevels)]),
                   juce::String());
    }

    TEST_F (ThreadsTest, AutomationFromAnotherThreadReachesTheProcessor)
    {
        // The parameter IDs, as the plug-in saves them.
        std::vector<juce::String> ids;

        for (const auto& [id, value] : savedValues (plugin.getState()))
            ids.push_back (id);

        ASSERT_EQ (ids.size(), static_cast<size_t> (ParameterTable::numParameters));

        plugin.prepare (sampleRate, blockSize);

        const int automationRounds = rounds (200);
        std::vector<float> lastSet (ids.size());
        std::atomic<bool> automationFinished { false };

        // A chord comes and goes every few blocks while every setting moves.
        std::atomic<bool> allFinite { true };

        AudioThread audio ([&] (int block) {
            MidiEventList events;

            for (const auto& change : chordChanges (block, 24, 18))
                events.push_back ({ 0, change });

            allFinite = allFinite && everySampleFinite (plugin.render (events, blockSize));
        });

        // The host's automation on a thread of its own, a round a block.
        std::thread automation ([&] {
            juce::Random random (20240611);

            for (int round = 0; round < automationRounds; ++round)
            {
                for (size_t i = 0; i < ids.size(); ++i)
                {
                    lastSet[i] = random.nextFloat();
                    plugin.setParameterNormalised (ids[i], lastSet[i]);
                }

                for (const int blockBefore = audio.blocksRendered(); audio.blocksRendered() == blockBefore;)
                    std::this_thread::yield();
            }

            automationFinished = true;
        });

        // The message thread saves the project now and then meanwhile.
        int saves = 0, unreadableSaves = 0;
        const bool finished = runMessagesUntil ([&] {
            if (savedValues (plugin.getState()).size() != ids.size())
                ++unreadableSaves;

            ++saves;
            return automationFinished.load();
        },
                                                hangLimit);

        automation.join();
        ASSERT_TRUE (finished);

        // The same values set one after another, with nothing running
        // alongside, give the state the automated plug-in must arrive at.
        HostedPlugin reference;
        juce::String error;
        ASSERT_TRUE (reference.load (builtBundle(), error)) << error;
        reference.prepare (sampleRate, blockSize);

        for (size_t i = 0; i < ids.size(); ++i)
            reference.setParameterNormalised (ids[i], lastSet[i]);

        reference.render ({}, blockSize);
        const auto expected = savedValues (reference.getState());
        ASSERT_EQ (expected.size(), ids.size());

        // The last values reach the processor with the blocks that follow
        // and through the edit controller on the message thread.
        juce::String difference;
        EXPECT_TRUE (runMessagesUntil ([&] {
            difference = firstDifference (savedValues (plugin.getState()), expected);
            return difference.isEmpty();
        },
                                       hangLimit))
            << "still differs in " << difference;

        audio.stop();

        EXPECT_TRUE (allFinite.load());
        EXPECT_GT (saves, 0);
        EXPECT_EQ (unreadableSaves, 0);
    }
}
