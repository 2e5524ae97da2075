/*
 * Counts quiet samples, whole block by whole block, for the output and for delay writes
 * separately. isSilent reports silence once both counts reach their limits. Those limits are zero
 * until reset sets them.
 */
#include "SilenceWatch.h"

void SilenceWatch::reset (double sampleRate, int delayCapacity) noexcept
{
    quietSamples = 0;
    quietDelayWrites = 0;
    // At 48 kHz this is 20 × 48000 = 960000 samples; jmax turns a zero rate into 20 samples.
    settleSamples = (juce::int64) std::ceil (settleSeconds * juce::jmax (1.0, sampleRate));
    delayCapacitySamples = delayCapacity;
}

void SilenceWatch::blockRendered (bool voiceSounded, bool settingsChanged, float loudestOutput,
                                  float loudestDelayWrite, int numSamples) noexcept
{
    // Counted in whole blocks: a loud sample anywhere in one starts the count afresh.
    const bool quiet = ! voiceSounded && ! settingsChanged && loudestOutput < outputLevel;
    quietSamples = quiet ? quietSamples + numSamples : 0;
    quietDelayWrites = loudestDelayWrite < delayLevel ? quietDelayWrites + numSamples : 0;
}

bool SilenceWatch::isSilent() const noexcept
{
    return quietSamples >= settleSamples && quietDelayWrites >= delayCapacitySamples;
}
