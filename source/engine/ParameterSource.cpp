#include "ParameterSource.h"

ParameterSource findParameterSource (const juce::AudioProcessorValueTreeState& apvts, const char* id)
{
    const auto* value = apvts.getRawParameterValue (id);

    // Every ID the program reads is in the layout.
    jassert (value != nullptr);

    return { value };
}

float readParameter (const ParameterSource& source) noexcept
{
    return source.value->load();
}

bool readSwitch (const ParameterSource& source) noexcept
{
    return readParameter (source) > 0.5f;
}
