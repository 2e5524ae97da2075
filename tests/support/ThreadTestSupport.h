#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

namespace juce
{
    // The framework's own step of its message loop; the tests run the loop
    // by hand, as modal loops are not available.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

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

    // Runs the message thread's work (the store's timer, the controls'
    // updates, the host's timers) until the condition holds. A thread that
    // hangs would keep it from ever holding; after two minutes the caller is
    // told so.
    inline bool runMessagesUntil (const std::function<bool()>& condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (2);

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        return true;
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
}
