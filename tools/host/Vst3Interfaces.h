#pragma once

#include "PluginInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// The few questions the host asks the plug-in's VST3 interfaces directly,
// because JUCE's hosting layer does not pass the answers on.
namespace zyrvane::host::vst3
{
    struct ClassInfo
    {
        juce::String name, vendor, version, subCategories, sdkVersion;
        juce::uint32 classFlags = 0;
        int cardinality = 0;
    };

    struct FactoryInfo
    {
        juce::String vendor, url, email;
        int flags = 0;
    };

    // Reads the module's factory: its own information and the audio module
    // class called `className`. The module must already be loaded by the
    // hosting code (this only borrows it).
    std::optional<FactoryInfo> readFactoryInfo (const juce::File& binary);
    std::optional<ClassInfo> readAudioModuleClass (const juce::File& binary, const juce::String& className);

    // The program names of the plug-in's program lists, from IUnitInfo. A
    // plug-in with one program shows it here although it has no
    // program-change parameter (which is where JUCE's hosting looks).
    std::vector<juce::String> readProgramNames (const juce::AudioPluginInstance&);

    // The event (MIDI) buses of one direction, from IComponent::getBusInfo.
    std::vector<EventBusInfo> readEventBuses (const juce::AudioPluginInstance&, bool isInput);

    // Asks IAudioProcessor::setBusArrangements whether the plug-in takes the
    // given channel sets on its first input and output buses, then checks the
    // arrangement it reports back, as a careful host does, and restores the
    // arrangement it had. Asking for channels on a bus the plug-in does not
    // have is refused. The plug-in must not be active.
    bool isLayoutAccepted (const juce::AudioPluginInstance&,
                           const std::vector<juce::AudioChannelSet>& inputs,
                           const std::vector<juce::AudioChannelSet>& outputs);
}
