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

// Sets the block's cutoffs, resonances and delay length from the current
// parameter values. The left and right objects are separate one-channel
// objects and each takes its own reading, so a value the host changes in
// between may reach one side a block before the other. Returns whether any
// setting differs from what the objects held before: a block that could be
// skipped as silent is worked out after all when one does.
bool setUpChainForBlock (const ChainSources& sources, float sampleRate,
                         FilterPassFilters& filterPass, CabinetFilters& cabinet,
                         FeedbackDelayPath& delay) noexcept;
