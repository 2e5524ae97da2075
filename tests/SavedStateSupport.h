#pragma once

#include "ProcessorTestSupport.h"
#include "support/StateBlocks.h"

#include <cmath>
#include <string>
#include <vector>

// Helpers for the tests of saving and restoring state.

using ParameterValues = std::vector<float>;

// Every parameter's plain value, in the host's order.
inline ParameterValues allValues (ZyrvaneAudioProcessor& processor)
{
    ParameterValues values;
    for (auto* p : processor.getParameters())
        values.push_back (processor.apvts.getRawParameterValue (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID())->load());
    return values;
}

// Moves every parameter, the six without effect included, to a value
// other than its default.
inline void changeEveryParameter (ZyrvaneAudioProcessor& processor, int seed)
{
    int i = 0;
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const float shifted = std::fmod (ranged->getDefaultValue() + 0.31f + 0.013f * (float) ((i++ * 7 + seed) % 11), 1.0f);
        ranged->setValueNotifyingHost (ranged->isBoolean() ? 1.0f - ranged->getDefaultValue() : shifted);
    }
}

inline juce::MemoryBlock save (ZyrvaneAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restore (ZyrvaneAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

inline float plain (ZyrvaneAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

// The block the framework writes for this XML text.
inline juce::MemoryBlock blockFromXml (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

// The XML text of a block the plug-in saved.
inline juce::String xmlText (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}
