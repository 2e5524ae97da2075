#include "engine/ZyrvaneAudioProcessor.h"

// The framework's plug-in client calls this once for every instance the host makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZyrvaneAudioProcessor();
}
