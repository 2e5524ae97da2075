#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The processor's parameter store runs a timer, which needs the message
// manager that the initialiser sets up.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
