#pragma once

#include "ChainSetup.h"
#include "EffectSettings.h"
#include "ParameterSnapshot.h"
#include "ReverbStage.h"

// Every parameter the audio path reads, looked up once when the processor
// is built, so that a block reads its snapshot without comparing strings.
struct ParameterSources
{
    VoiceSources voice;
    EffectSources effects;
    ChainSources chain;
    ReverbSources reverb;
};

ParameterSources findParameterSources (const juce::AudioProcessorValueTreeState& apvts);
