#pragma once

#include "ScreenProbe.h"

#include <HostedPlugin.h>

#include <gtest/gtest.h>

#include <functional>

namespace editor_e2e
{
    using zyrvane::host::HostedPlugin;

    inline juce::File builtBundle() { return juce::File (ZYRVANE_VST3_BUNDLE); }

    // Whether the process runs under valgrind, where everything is many
    // times slower: waits get longer and loops shorter.
    bool underValgrind();

    // Runs the host's message loop, which also carries the plug-in's X events
    // and messages (the plug-in hands its file descriptors and timers to the
    // run loop the host gives its view), until the condition holds or the
    // time is up, twenty times longer under valgrind. Returns whether the
    // condition held.
    bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 20000);
    void runMessagesFor (int milliseconds);

    //==============================================================================
    constexpr int editorWidth = 1000;
    constexpr int editorHeight = 750;

    // A rectangle on the editor's 1448 by 1086 design grid.
    struct DesignRect
    {
        int x, y, width, height;
    };

    // Where a click on the control at that design rectangle lands in the
    // plug-in's 1000 by 750 window: the centre of the scaled rectangle.
    juce::Point<int> centreInWindow (DesignRect);

    enum class View
    {
        oscillators,
        volumeEnvelope,
        pitchEnvelope,
        effects
    };
    const char* nameOf (View);

    // Each view as the editor paints it in process into an image, rendered
    // by the project's snapshot tool from a fresh instance; fetched once.
    const juce::Image& snapshotOf (View);

    // The share of pixels whose colour differs by more than a small
    // tolerance in any channel, for two opaque (RGB) images of one size;
    // 1 for anything else.
    double shareOfDifferentPixels (const juce::Image& a, const juce::Image& b);

    //==============================================================================
    // A plug-in's editor opened by the host on the screen, with the plug-in's
    // own X window found under the host's editor window.
    class EditorOnScreen
    {
    public:
        EditorOnScreen (HostedPlugin&, ScreenProbe&);

        // Opens the editor and waits until the plug-in's window is shown.
        ::testing::AssertionResult open();

        // Closes the editor through the host and checks the plug-in's window is gone.
        ::testing::AssertionResult close();

        // Waits until the plug-in's window shows the view as the snapshot
        // has it; on failure the last capture is written next to the test
        // for a look.
        ::testing::AssertionResult waitForView (View);

        // Clicks the control at that design rectangle through the X server,
        // then moves the pointer off the window.
        void click (DesignRect);

        juce::AudioProcessorEditor* hostEditor() const { return plugin.getEditor(); }
        XWindowId pluginWindow() const noexcept { return window; }
        std::optional<juce::Rectangle<int>> pluginWindowBounds() { return screen.shownBounds (window); }

        static constexpr juce::Point<int> windowPosition { 40, 30 };

    private:
        HostedPlugin& plugin;
        ScreenProbe& screen;
        XWindowId window = 0;
    };
}
