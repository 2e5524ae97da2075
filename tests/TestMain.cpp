#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The parameter store and the editor expect the framework's message manager,
// as they have inside a host.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
