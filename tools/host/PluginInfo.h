#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zyrvane::host
{
    // What a host learns about a plug-in class before it plays a note.
    struct PluginIdentity
    {
        juce::String name;
        juce::String vendor;
        juce::String vendorUrl;    // from the module's factory
        juce::String vendorEmail;  // from the module's factory
        juce::String category;     // the VST3 sub-categories, e.g. "Instrument|Synth"
        juce::String version;
        juce::String sdkVersion;  // empty when the module's factory does not say
        bool isInstrument = false;
    };

    struct AudioBusInfo
    {
        juce::String name;
        juce::AudioChannelSet layout;
        bool enabledByDefault = false;
    };

    struct EventBusInfo
    {
        juce::String name;
        int numChannels = 0;
    };

    struct ParameterInfo
    {
        int index = 0;           // position in the host's list
        juce::uint32 vstId = 0;  // the VST3 parameter ID
        juce::String name;
        juce::String label;         // unit text
        float defaultValue = 0.0f;  // normalised
        juce::String defaultText;   // the plug-in's text for the default
        float currentValue = 0.0f;  // normalised
        juce::String currentText;   // the plug-in's text for the current value
        int numSteps = 0;
        bool isAutomatable = false;
        bool isBypass = false;
    };
}
