// The editor's life inside a host: opened and closed over and over while the
// audio thread plays, and an instance released while its editor is open or
// right after it closed, or with its menu open. The leak-check test entry
// runs these under valgrind.

#include "EditorE2eSupport.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace editor_e2e
{
    namespace
    {
        using zyrvane::host::MidiEventList;
        using zyrvane::host::TimedMidiEvent;

        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 256;

        int editorCycles()
        {
            const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZYRVANE_EDITOR_CYCLES", {});
            return fromEnvironment.isNotEmpty() ? juce::jmax (1, fromEnvironment.getIntValue()) : 50;
        }

        size_t heapInUse()
        {
            const auto info = mallinfo2();
            return info.uordblks + info.hblkhd;
        }

        // Plays the plug-in on a thread of its own at the pace of a real-time
        // audio device, a new chord every fifth of a second, as a DAW's audio
        // thread does while the user opens and closes the plug-in's window.
        class AudioThread : private juce::Thread
        {
        public:
            explicit AudioThread (HostedPlugin& p)
                : juce::Thread ("audio"), plugin (p)
            {
                startThread (Priority::high);
            }

            ~AudioThread() override { stop(); }

            void stop() { stopThread (10000); }

            int blocksRendered() const noexcept { return blocks; }
            float loudestSample() const noexcept { return loudest; }
            bool allSamplesFinite() const noexcept { return finite; }

        private:
            void run() override
            {
                constexpr int blocksPerChord = 37;
                const double blockMs = 1000.0 * blockSize / sampleRate;
                auto due = juce::Time::getMillisecondCounterHiRes();
                int root = 48;

                while (! threadShouldExit())
                {
                    MidiEventList events;

                    if (blocks % blocksPerChord == 0)
                    {
                        for (int interval : { 0, 4, 7 })
                            events.push_back (TimedMidiEvent::noteOff (0, root + interval));

                        root = 48 + (root - 47) % 12;

                        for (int interval : { 0, 4, 7 })
                            events.push_back (TimedMidiEvent::noteOn (1, root + interval));
                    }

                    const auto audio = plugin.render (events, blockSize);

                    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                    {
                        for (int i = 0; i < audio.getNumSamples(); ++i)
                        {
                            const float sample = audio.getSample (channel, i);
                            finite = finite && std::isfinite (sample);
                            loudest = juce::jmax (loudest.load(), std::abs (sample));
                        }
                    }

                    ++blocks;

                    // Valgrind runs one thread at a time; at a quarter of
                    // the pace the message thread still gets most of it.
                    due += underValgrind() ? 4.0 * blockMs : blockMs;
                    const auto wait = due - juce::Time::getMillisecondCounterHiRes();

                    if (wait > 0.0)
                        juce::Thread::sleep ((int) wait);
                    else
                        due = juce::Time::getMillisecondCounterHiRes();
                }
            }

            HostedPlugin& plugin;
            std::atomic<int> blocks { 0 };
            std::atomic<float> loudest { 0.0f };
            std::atomic<bool> finite { true };
        };

        std::unique_ptr<HostedPlugin> loadedPlugin()
        {
            auto plugin = std::make_unique<HostedPlugin>();
            juce::String error;
            EXPECT_TRUE (plugin->load (builtBundle(), error)) << error;
            return plugin;
        }
    }

    TEST (EditorLifecycle, OpensAndClosesManyTimesWhileAudioPlays)
    {
        ScreenProbe screen;
        ASSERT_TRUE (screen.isOpen());

        auto plugin = loadedPlugin();
        plugin->prepare (sampleRate, blockSize);
        EditorOnScreen editor { *plugin, screen };

        const int cycles = editorCycles();
        constexpr int warmUpCycles = 5;
        size_t heapAfterWarmUp = 0;

        AudioThread audio (*plugin);

        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            ASSERT_TRUE (editor.open()) << "opening " << cycle + 1;

            // Every other time the window closes while its first paint may
            // still be on its way.
            if (cycle % 2 == 0)
            {
                ASSERT_TRUE (editor.waitForView (View::oscillators)) << "opening " << cycle + 1;
            }

            ASSERT_TRUE (editor.close()) << "closing " << cycle + 1;

            if (cycle + 1 == warmUpCycles)
                heapAfterWarmUp = heapInUse();
        }

        const int blocksDuringCycles = audio.blocksRendered();
        audio.stop();

        EXPECT_GT (blocksDuringCycles, cycles);
        EXPECT_TRUE (audio.allSamplesFinite());
        EXPECT_GT (audio.loudestSample(), 0.01f);

        // Each editor holds tens of megabytes of page pictures, so an editor
        // that is never freed shows at once. (Valgrind keeps its own heap and
        // reports leaks itself.)
        if (! underValgrind() && cycles > 2 * warmUpCycles)
        {
            const auto growth = (double) heapInUse() - (double) heapAfterWarmUp;
            EXPECT_LT (growth, 4.0 * 1024 * 1024) << "the heap grew by " << growth / (1024 * 1024)
                                                  << " MB over " << cycles - warmUpCycles << " openings";
        }
    }

    TEST (EditorLifecycle, ReleasingAnInstanceClosesItsOpenEditorFirst)
    {
        ScreenProbe screen;
        ASSERT_TRUE (screen.isOpen());

        // Destroying the host, and loading another plug-in into it, both
        // release the instance whose editor is open.
        for (const bool reload : { false, true })
        {
            SCOPED_TRACE (reload ? "loading again" : "destroying the host");

            auto plugin = loadedPlugin();
            plugin->prepare (sampleRate, blockSize);
            plugin->render ({ TimedMidiEvent::noteOn (0, 60) }, 4 * blockSize);

            EditorOnScreen editor { *plugin, screen };
            ASSERT_TRUE (editor.open());
            ASSERT_TRUE (editor.waitForView (View::oscillators));

            juce::Component::SafePointer<juce::AudioProcessorEditor> hostEditor (plugin->getEditor());
            const auto window = editor.pluginWindow();

            if (reload)
            {
                juce::String error;
                ASSERT_TRUE (plugin->load (builtBundle(), error)) << error;
            }
            else
            {
                plugin.reset();
            }

            EXPECT_EQ (hostEditor.getComponent(), nullptr);
            EXPECT_TRUE (runMessagesUntil ([&] { return ! screen.exists (window); }));

            // Whatever the plug-in left queued runs now, its processor gone.
            runMessagesFor (300);
        }

        // The module still serves new instances and their editors.
        auto plugin = loadedPlugin();
        EditorOnScreen editor { *plugin, screen };
        ASSERT_TRUE (editor.open());
        EXPECT_TRUE (editor.waitForView (View::oscillators));
        EXPECT_TRUE (editor.close());
    }

    TEST (EditorLifecycle, AnInstanceReleasedRightAfterItsEditorClosedLeavesNothingBehind)
    {
        ScreenProbe screen;
        ASSERT_TRUE (screen.isOpen());

        for (const bool painted : { true, false })
        {
            SCOPED_TRACE (painted ? "after its first paint" : "before its first paint");

            auto plugin = loadedPlugin();
            plugin->prepare (sampleRate, blockSize);

            EditorOnScreen editor { *plugin, screen };
            ASSERT_TRUE (editor.open());

            if (painted)
            {
                ASSERT_TRUE (editor.waitForView (View::oscillators));
            }

            // No message runs between closing the editor and releasing the
            // instance.
            plugin->closeEditor();
            plugin.reset();

            EXPECT_TRUE (runMessagesUntil ([&] { return ! screen.exists (editor.pluginWindow()); }));
            runMessagesFor (300);
        }
    }

    TEST (EditorLifecycle, ClosingTheEditorWithItsPresetMenuOpenTakesTheMenuAway)
    {
        ScreenProbe screen;
        ASSERT_TRUE (screen.isOpen());

        auto plugin = loadedPlugin();
        plugin->prepare (sampleRate, blockSize);

        EditorOnScreen editor { *plugin, screen };
        ASSERT_TRUE (editor.open());
        ASSERT_TRUE (editor.waitForView (View::oscillators));

        const auto before = screen.shownTopLevelWindows();
        std::optional<XWindowId> menu;

        editor.click ({ 1010, 35, 190, 45 });  // PRESETS

        ASSERT_TRUE (runMessagesUntil ([&] {
            for (auto window : screen.shownTopLevelWindows())
                if (std::find (before.begin(), before.end(), window) == before.end())
                    menu = window;

            return menu.has_value();
        }))
            << "no menu popped up";

        // The user closes the plug-in's window with the menu still open; the
        // menu must not outlive the editor it would answer to.
        ASSERT_TRUE (editor.close());
        EXPECT_TRUE (runMessagesUntil ([&] { return ! screen.shownBounds (*menu).has_value(); }))
            << "the menu stayed on the screen";

        plugin.reset();
        runMessagesFor (300);
    }
}
