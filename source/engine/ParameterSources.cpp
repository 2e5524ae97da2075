/*
 * Gathers every audio-path lookup; brace order follows ParameterSources' fields.
 */
#include "ParameterSources.h"

ParameterSources findParameterSources (const juce::AudioProcessorValueTreeState& apvts)
{
    return { findVoiceSources (apvts), findEffectSources (apvts), findChainSources (apvts), findReverbSources (apvts) };
}
