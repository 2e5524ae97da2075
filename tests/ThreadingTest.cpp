// The processor driven from several threads at once, as a host drives it:
// the audio thread renders without pause while another thread restores and
// saves the state or automates parameters, and the message thread runs the
// parameter store's timer and opens, updates and closes the editor. Besides
// what they assert, these tests are what the ThreadSanitizer stage
// (tools/sanitize.sh thread) watches for data races.

#include "SavedStateSupport.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

namespace
{
    using namespace ThreadTest;
    using MessageLoop::dispatchPendingMessages;
    using MessageLoop::runMessagesUntil;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 64;

    // A thread running a function once, joined when the object goes.
    class TestThread
    {
    public:
        explicit TestThread (std::function<void()> body) : thread (std::move (body)) {}
        ~TestThread() { join(); }

        void join()
        {
            if (thread.joinable())
                thread.join();
        }

    private:
        std::thread thread;
    };

    // Every knob and effect switch of the editor shows its parameter's value.
    void expectControlsFollowTheParameters (ZyrvaneAudioProcessorEditor& editor, ZyrvaneAudioProcessor& processor)
    {
        for (int k = 0; k < ZyrvaneAudioProcessorEditor::numKnobs; ++k)
        {
            auto& knob = editor.getKnob (k);
            EXPECT_NEAR (knob.getValue(), processor.apvts.getRawParameterValue (knob.getName())->load(), 1e-6)
                << knob.getName();
        }

        const char* switches[] { "diston", "delayon", "revon", "filteron" };

        for (int s = 0; s < 4; ++s)
            EXPECT_EQ (editor.getButton (ZyrvaneAudioProcessorEditor::firstEffectSwitch + s).getToggleState(),
                       processor.apvts.getRawParameterValue (switches[s])->load() > 0.5f)
                << switches[s];
    }

    //==============================================================================
    // The restored states differ in oscillator 1's level alone. With one held
    // square-wave note, the effects off and the master at 1, every output
    // sample is plus or minus 0.34 times that level, so each block shows
    // which state it was rendered from.
    constexpr float levels[] { 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f };
    constexpr int numLevels = (int) std::size (levels);

    float levelOfGeneration (int generation) { return levels[generation % numLevels]; }

    std::vector<juce::MemoryBlock> statesAtEachLevel()
    {
        ZyrvaneAudioProcessor donor;
        bypassEffects (donor);
        singleOscillator (donor, 1);
        setPlain (donor, { { "o1depth", 0 }, { "ampdelay", 0 }, { "ampattack", 0 } });

        std::vector<juce::MemoryBlock> states;

        for (float level : levels)
        {
            setPlain (donor, "o1level", level);
            states.push_back (save (donor));
        }

        return states;
    }
}

//==============================================================================
TEST (Threading, RestoresOnAnotherThreadReachTheSoundFromTheNextBlock)
{
    const auto states = statesAtEachLevel();
    std::vector<SavedValues> expectedValues;

    for (const auto& state : states)
        expectedValues.push_back (savedValues (state));

    ZyrvaneAudioProcessor processor;
    restore (processor, states[0]);
    processor.prepareToPlay (sampleRate, blockSize);

    // Generation k restores the state at levelOfGeneration (k).
    const int generations = rounds (200);
    RestoreWatch watch;
    std::atomic<int> savesDiffering { 0 };
    std::atomic<bool> restoresFinished { false };
    juce::String firstSaveDifference;

    // The audio thread holds one note from the first block on.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::atomic<bool> allFinite { true };

    AudioThread audio ([&] (int block) {
        midi.clear();

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        watch.blockBegins();
        processor.processBlock (buffer, midi);
        allFinite = allFinite && everySampleFinite (buffer);
        watch.blockRendered (block, buffer, levelOfGeneration);
    });

    TestThread stateThread ([&] {
        for (int g = 1; g <= generations; ++g)
        {
            watch.begun = g;
            restore (processor, states[(size_t) (g % numLevels)]);
            watch.done = g;

            // A save right after the restore holds exactly the restored
            // values, whatever the other threads do meanwhile.
            const auto difference = firstDifference (savedValues (save (processor)), expectedValues[(size_t) (g % numLevels)]);

            if (difference.isNotEmpty() && savesDiffering++ == 0)
                firstSaveDifference = difference;

            // Let the audio thread render from this state before the next restore.
            const int blocksAtRestore = audio.blocksRendered();

            while (audio.blocksRendered() < blocksAtRestore + 2)
                std::this_thread::yield();
        }

        restoresFinished = true;
    });

    // Meanwhile the message thread runs the store's timer and has the editor
    // open, closing and reopening it a few times while the restores go on.
    std::unique_ptr<ZyrvaneAudioProcessorEditor> editor;

    for (int opening = 1; opening <= 4; ++opening)
    {
        editor.reset();
        editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor);
        ASSERT_TRUE (runMessagesUntil ([&] { return restoresFinished || watch.done >= generations * opening / 4; }, hangLimit))
            << "the restores stopped at generation " << watch.done.load();
    }

    ASSERT_TRUE (runMessagesUntil ([&] { return restoresFinished.load(); }, hangLimit));
    stateThread.join();

    const int blocksAfterLastRestore = audio.blocksRendered();
    ASSERT_TRUE (runMessagesUntil ([&] { return audio.blocksRendered() > blocksAfterLastRestore + 1; }, hangLimit));
    audio.stop();
    dispatchPendingMessages();

    EXPECT_TRUE (allFinite.load());
    EXPECT_GT (audio.blocksRendered(), generations);
    EXPECT_EQ (watch.mixedBlocks.load(), 0) << "first at block " << watch.firstBadBlock.load();
    EXPECT_EQ (watch.blocksFromAnOlderState.load(), 0) << "first at block " << watch.firstBadBlock.load();
    EXPECT_EQ (savesDiffering.load(), 0) << "first in " << firstSaveDifference;

    // The last restore is what the store, the next save and the open editor all show.
    const auto& last = expectedValues[(size_t) (generations % numLevels)];
    EXPECT_EQ (firstDifference (savedValues (save (processor)), last), juce::String());
    EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue ("o1level")->load(), levelOfGeneration (generations));
    expectControlsFollowTheParameters (*editor, processor);
    editor.reset();
}

//==============================================================================
TEST (Threading, HostAutomationFromAnotherThreadEndsAtTheLastValueSet)
{
    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor);

    const auto& parameters = processor.getParameters();
    const int automationRounds = rounds (200);
    std::vector<float> lastSet ((size_t) parameters.size());
    std::atomic<int> roundsDone { 0 };
    std::atomic<bool> editingFinished { false }, automationFinished { false };
    std::atomic<int> saves { 0 }, unreadableSaves { 0 };

    // A chord comes and goes every few blocks, so voices start, release and
    // free themselves while every setting moves under them.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::atomic<bool> allFinite { true };

    AudioThread audio ([&] (int block) {
        midi.clear();

        for (const auto& change : chordChanges (block, 24, 18))
            midi.addEvent (change, 0);

        processor.processBlock (buffer, midi);
        allFinite = allFinite && everySampleFinite (buffer);
    });

    // The host's automation moves every parameter each round, a round a
    // block. Its last round waits until the user has stopped editing, so its
    // values are the last ones set.
    TestThread automation ([&] {
        juce::Random random (20240611);

        auto setAll = [&] {
            for (int i = 0; i < parameters.size(); ++i)
            {
                lastSet[(size_t) i] = random.nextFloat();
                parameters[i]->setValueNotifyingHost (lastSet[(size_t) i]);
            }
        };

        for (int round = 0; round < automationRounds; ++round)
        {
            setAll();
            ++roundsDone;

            for (const int blockBefore = audio.blocksRendered(); audio.blocksRendered() == blockBefore;)
                std::this_thread::yield();
        }

        while (! editingFinished)
            std::this_thread::yield();

        setAll();
        automationFinished = true;
    });

    // The host saves its project now and then while the automation plays.
    TestThread saving ([&] {
        while (! automationFinished)
        {
            if (savedValues (save (processor)).size() != (size_t) parameters.size())
                ++unreadableSaves;

            ++saves;
        } });

    // Meanwhile the user picks presets and waveforms in the open editor.
    int turns = 0, edits = 0;
    ASSERT_TRUE (runMessagesUntil ([&] {
        if (++turns % 10 == 0)
        {
            if (edits % 2 == 0)
                editor->applyPreset (1 + (edits / 2) % 2);
            else
                editor->selectWaveform (1 + edits % 3, edits % 3);

            ++edits;
        }

        return roundsDone >= automationRounds;
    },
                                   hangLimit))
        << "the automation stopped at round " << roundsDone.load();

    editingFinished = true;
    ASSERT_TRUE (runMessagesUntil ([&] { return automationFinished.load(); }, hangLimit));
    automation.join();
    saving.join();
    audio.stop();
    dispatchPendingMessages();

    EXPECT_TRUE (allFinite.load());
    EXPECT_GT (saves.load(), 0);
    EXPECT_EQ (unreadableSaves.load(), 0);

    const auto finalSave = savedValues (save (processor));

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        const auto id = ranged->getParameterID();
        const float expected = ranged->convertFrom0to1 (lastSet[(size_t) i]);

        EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue (id)->load(), expected) << id;
        EXPECT_NEAR (finalSave.count (id) != 0 ? finalSave.at (id) : -1000.0, expected, 1e-6) << id << " as saved";
    }

    expectControlsFollowTheParameters (*editor, processor);
}
