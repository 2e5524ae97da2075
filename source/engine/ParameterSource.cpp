#include "ParameterSource.h"

#include <cmath>

ParameterSource findParameterSource (const juce::AudioProcessorValueTreeState& apvts, const char* id)
{
    const auto* parameter = apvts.getParameter (id);
    const auto* value = apvts.getRawParameterValue (id);

    // Every ID the program reads is in the layout.
    jassert (parameter != nullptr && value != nullptr);

    return { value, parameter != nullptr ? plainDefaultValue (*parameter) : 0.0f };
}

float plainDefaultValue (const juce::RangedAudioParameter& parameter)
{
    // The normalised default as the parameter converts it back, onto its
    // step: exactly what a freshly built store holds, which can differ from
    // the layout's default in the last bits.
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

float valueOrDefault (float value, float defaultValue) noexcept
{
    return std::isnan (value) ? defaultValue : value;
}

float readParameter (const ParameterSource& source) noexcept
{
    return valueOrDefault (source.value->load(), source.defaultValue);
}

bool readSwitch (const ParameterSource& source) noexcept
{
    return readParameter (source) > 0.5f;
}
