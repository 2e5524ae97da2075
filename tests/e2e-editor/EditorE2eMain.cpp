#include "PrivateDisplay.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace
{
    int letXErrorPass (Display*, XErrorEvent*) { return 0; }

    bool onlyListingTests (int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp (argv[i], "--gtest_list_tests") == 0)
                return true;

        return false;
    }
}

int main (int argc, char** argv)
{
    // The tests click and read pixels on an X server of their own.
    std::optional<editor_e2e::PrivateDisplay> display;

    if (! onlyListingTests (argc, argv))
    {
        display.emplace (1280, 1024);

        if (! display->isRunning())
        {
            std::cerr << "No X server for the tests: " << display->getError() << "\n";
            return 1;
        }

        setenv ("DISPLAY", display->getName().c_str(), 1);
    }

    // A plug-in leaves X error handling to its host, and Xlib's default
    // handler ends the process. On a bare X server (no window manager) the
    // framework's window-manager requests can fail, and a closed window's ID
    // may still be asked about, so the tests, as the host, let errors pass.
    XSetErrorHandler (letXErrorPass);

    int result = 0;
    {
        // Held for the whole run so the plug-in's module stays loaded between tests.
        juce::ScopedJuceInitialiser_GUI juce;

        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    return result;
}
