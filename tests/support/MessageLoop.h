#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>

namespace juce
{
    // The framework's own step of its message loop. The tests run the loop
    // by hand, as modal loops are not available.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// The message loop run by hand from a test on the message thread.
namespace MessageLoop
{
    // Runs the message thread's pending work (async updates, click messages,
    // modal callbacks, timers that are due) until the queue is empty, or
    // until ten thousand messages have run, for a queue that refills itself.
    inline void dispatchPendingMessages()
    {
        for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    // Runs the message thread's work until the condition holds, checking it
    // before each message, or until the time is up. Returns whether the
    // condition held: a thread that hangs, or a window that never shows,
    // keeps it from ever holding, and the caller is told so instead of
    // waiting for ever.
    inline bool runMessagesUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        const auto giveUp = std::chrono::steady_clock::now() + timeout;

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        return true;
    }
}
