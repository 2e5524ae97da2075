#pragma once

#include "support/MessageLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>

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
