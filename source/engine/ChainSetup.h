#pragma once

#include "DistortionCabinet.h"
#include "FeedbackDelay.h"
#include "FilterPass.h"
#include "ParameterSource.h"

// Keeps a cutoff below half the sample rate. At or above it the filters'
// frequency warping turns negative or infinite and they blow up, which the
// echo tone filter (up to 20 kHz) would reach at rates below 40 kHz.
float limitCutoff (float cutoffHz, float sampleRate) noexcept;

// The parameters behind the block's filter and delay settings, looked up once.
struct ChainSources
{
    ParameterSource lowPass, highPass, resonance, delayTime, toneCutoff;
};

ChainSources findChainSources (const juce::AudioProcessorValueTreeState& apvts);

// Sets the block's cutoffs, resonances and delay length. Reads "lpf", "hpf",
// "res" and "delaytime" once for each side's object and "cutoff" once.
// Returns whether any of them differs from what the objects held before.
bool setUpChainForBlock (const ChainSources& sources, float sampleRate,
                         FilterPassFilters& filterPass, CabinetFilters& cabinet,
                         FeedbackDelayPath& delay) noexcept;
