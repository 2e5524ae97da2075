#include "ZyrvaneAudioProcessor.h"

#include "ParameterSource.h"
#include "StateTextGate.h"
#include "StateTreeGate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The saved state is the parameter store's tree as one-line XML in the
// framework's binary block ("VC2!", a 32-bit length, the text, a zero byte).

namespace
{
    const juce::Identifier paramType ("PARAM");
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");

    // Readies a tree read from a saved block for the store:
    // - a "value" that is not a number (NaN) would reach the audio as NaN;
    //   it is dropped, so the parameter takes its default as for a child
    //   without a value;
    // - a parameter that no child names keeps its current value (a NaN read
    //   as the default): it gets a child holding that value, appended in the
    //   store's own ID order.
    void prepareRestoredTree (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& apvts,
                              const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        juce::StringArray named;

        for (auto child : tree)
        {
            if (child.hasProperty (valueProperty)
                && std::isnan (static_cast<double> (child.getProperty (valueProperty))))
                child.removeProperty (valueProperty, nullptr);

            named.add (child.getProperty (idProperty).toString());
        }

        juce::StringArray missing;
        for (auto* p : parameters)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                if (! named.contains (ranged->getParameterID()))
                    missing.add (ranged->getParameterID());

        // Byte order of the IDs, as the store orders its own children.
        std::sort (missing.begin(), missing.end(),
                   [] (const juce::String& a, const juce::String& b) { return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0; });

        for (const auto& id : missing)
        {
            juce::ValueTree child (paramType);
            child.setProperty (idProperty, id, nullptr);
            child.setProperty (valueProperty, readParameter (findParameterSource (apvts, id.toRawUTF8())), nullptr);
            tree.appendChild (child, nullptr);
        }
    }

    // A parameter holding NaN is read as its default, and a saved project
    // must not carry the NaN on: its child gets the default instead.
    void replaceNaNValuesWithDefaults (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& apvts)
    {
        for (auto child : state)
        {
            if (! std::isnan (static_cast<double> (child.getProperty (valueProperty))))
                continue;

            if (auto* parameter = apvts.getParameter (child.getProperty (idProperty).toString()))
                child.setProperty (valueProperty, plainDefaultValue (*parameter), nullptr);
        }
    }
}

void ZyrvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState holds the store's lock only while it flushes the changed
    // values into the tree and copies it; the XML is made from the copy.
    auto state = apvts.copyState();
    replaceNaNValuesWithDefaults (state, apvts);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void ZyrvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Decoding and parsing happen outside the store's lock; a block that
    // does not decode to XML leaves every parameter as it is. The bytes come
    // from a project file, so the framework's parser gets only text it reads
    // safely, and its elements go on only when the tree can take them.
    if (! isSafeStateText (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! isSafeStateTree (*xml))
        return;

    dropRepeatedAttributes (*xml);

    auto tree = juce::ValueTree::fromXml (*xml);
    prepareRestoredTree (tree, apvts, getParameters());
    apvts.replaceState (tree);
}
