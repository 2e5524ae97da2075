#pragma once

#include "support/MessageLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>
#include <vector>

// What the tests that drive the plug-in from several threads at once share,
// in this process or through the VST3 interfaces.
namespace ThreadTest
{
    // How many restores or automation rounds a test runs. A longer soak
    // under the thread sanitizer asks for more (ZYRVANE_THREAD_ROUNDS), a
    // slow machine for fewer.
    inline int rounds (int usual)
    {
        const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZYRVANE_THREAD_ROUNDS", {});
        return fromEnvironment.isNotEmpty() ? juce::jmax (1, fromEnvironment.getIntValue()) : usual;
    }

    // How long the message thread waits, running its work (the store's
    // timer, the controls' updates, the host's timers), for the other
    // threads to reach a point: one that hangs fails the test after this
    // rather than stalling it.
    constexpr std::chrono::minutes hangLimit { 2 };

    // Renders blocks back to back on a thread of its own, as a host's audio
    // thread does, until stopped. `renderBlock` renders block 0, 1, 2 and so
    // on, with the MIDI and the checks of the test; blocksRendered() counts
    // the blocks it has finished, for the other threads to keep pace with.
    class AudioThread
    {
    public:
        explicit AudioThread (std::function<void (int block)> render)
            : renderBlock (std::move (render)), thread ([this] { run(); })
        {
        }

        ~AudioThread() { stop(); }

        AudioThread (const AudioThread&) = delete;
        AudioThread& operator= (const AudioThread&) = delete;

        // Lets the block under way finish and joins the thread.
        void stop()
        {
            shouldStop = true;

            if (thread.joinable())
                thread.join();
        }

        int blocksRendered() const noexcept { return blocks; }

    private:
        void run()
        {
            while (! shouldStop)
            {
                const int block = blocks;
                renderBlock (block);
                blocks = block + 1;
            }
        }

        std::function<void (int block)> renderBlock;
        std::atomic<bool> shouldStop { false };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };

    inline bool everySampleFinite (const juce::AudioBuffer<float>& block)
    {
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! std::isfinite (block.getSample (channel, i)))
                    return false;

        return true;
    }

    // The notes that start and stop at a block for a chord that comes and
    // goes, so that voices start, release and free themselves while the
    // other threads work: a major triad on channel 1 starts every
    // `blocksPerChord` blocks and is released `blocksHeld` blocks later
    // (fewer than `blocksPerChord`), its root a semitone higher each time
    // through the octave up from MIDI note 48.
    inline std::vector<juce::MidiMessage> chordChanges (int block, int blocksPerChord, int blocksHeld)
    {
        jassert (0 < blocksHeld && blocksHeld < blocksPerChord);

        std::vector<juce::MidiMessage> changes;
        const int root = 48 + (block / blocksPerChord) % 12;

        for (int interval : { 0, 4, 7 })
        {
            if (block % blocksPerChord == 0)
                changes.push_back (juce::MidiMessage::noteOn (1, root + interval, (juce::uint8) 100));

            if (block % blocksPerChord == blocksHeld)
                changes.push_back (juce::MidiMessage::noteOff (1, root + interval));
        }

        return changes;
    }

    using SavedValues = std::map<juce::String, double>;

    // Parameter ID to plain value, as a saved state holds them; empty when
    // the state does not decode.
    inline SavedValues savedValues (const juce::MemoryBlock& state)
    {
        SavedValues values;

        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
            for (auto* child : xml->getChildIterator())
                values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");

        return values;
    }

    // The first parameter whose saved value differs from the expected one,
    // or an empty string when they all agree.
    inline juce::String firstDifference (const SavedValues& actual, const SavedValues& expected)
    {
        if (actual.size() != expected.size())
            return juce::String ((int) actual.size()) + " parameters saved";

        for (const auto& [id, value] : expected)
        {
            const auto found = actual.find (id);

            if (found == actual.end() || std::abs (found->second - value) > 1e-6)
                return id;
        }

        return {};
    }

    // Records the first of several events seen on other threads.
    inline void keepFirst (std::atomic<int>& first, int value)
    {
        int none = -1;
        first.compare_exchange_strong (none, value);
    }

    // The level of one held square-wave voice a block was rendered at, with
    // the effects off and the master at 1: every sample is plus or minus
    // 0.34 times oscillator 1's level. -1 when the samples do not all have
    // one magnitude.
    inline float renderedLevel (const juce::AudioBuffer<float>& block)
    {
        const float level = std::abs (block.getSample (0, 0)) / 0.34f;

        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (std::abs (std::abs (block.getSample (channel, i)) / 0.34f - level) > 1e-4f)
                    return -1.0f;

        return level;
    }

    // Watches the blocks an audio thread renders while another thread
    // restores states that differ only in oscillator 1's level, generation g
    // restoring the g-th. The restoring thread sets `begun` to g before a
    // restore and `done` after it. Each block must sound one state
    // throughout: the last one restored before the block began, or one whose
    // restore was under way while it ran; never an older one.
    struct RestoreWatch
    {
        std::atomic<int> begun { 0 }, done { 0 };
        std::atomic<int> mixedBlocks { 0 }, blocksFromAnOlderState { 0 }, firstBadBlock { -1 };

        // On the audio thread, before each block.
        void blockBegins() { doneBeforeBlock = done; }

        // On the audio thread, after each block.
        template <typename LevelOfGeneration>
        void blockRendered (int block, const juce::AudioBuffer<float>& buffer, LevelOfGeneration&& levelOfGeneration)
        {
            // The note's first sample is still at the envelope's start.
            if (block == 0)
                return;

            const int begunAfterBlock = begun;
            const float level = renderedLevel (buffer);

            if (level < 0.0f)
            {
                ++mixedBlocks;
                keepFirst (firstBadBlock, block);
                return;
            }

            bool heard = false;

            for (int g = doneBeforeBlock; g <= begunAfterBlock; ++g)
                heard = heard || std::abs (levelOfGeneration (g) - level) < 1e-4f;

            if (! heard)
            {
                ++blocksFromAnOlderState;
                keepFirst (firstBadBlock, block);
            }
        }

    private:
        int doneBeforeBlock = 0;
    };
}
