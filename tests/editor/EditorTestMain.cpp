#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace EditorTest
{
    void letXErrorsPassAsAHostWould();
}

// The editor needs the framework's GUI side (message thread, fonts, image
// codecs, and for windows and menus an X display).
int main (int argc, char** argv)
{
    EditorTest::letXErrorsPassAsAHostWould();

    juce::ScopedJuceInitialiser_GUI juceGui;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
