#include "ChainSetup.h"

#include "ParameterIds.h"

#include <algorithm>

float limitCutoff (float cutoffHz, float sampleRate) noexcept
{
    return std::min (cutoffHz, 0.49f * sampleRate);
}

ChainSources findChainSources (const juce::AudioProcessorValueTreeState& apvts)
{
    return { findParameterSource (apvts, ParameterIds::lpf), findParameterSource (apvts, ParameterIds::hpf),
             findParameterSource (apvts, ParameterIds::res), findParameterSource (apvts, ParameterIds::delaytime),
             findParameterSource (apvts, ParameterIds::cutoff) };
}

void setUpChainForBlock (const ChainSources& sources, float sampleRate,
                         FilterPassFilters& filterPass, CabinetFilters& cabinet,
                         FeedbackDelayPath& delay) noexcept
{
    auto setCutoff = [sampleRate] (EffectFilter& filter, float hz)
    {
        filter.setCutoffFrequency (limitCutoff (hz, sampleRate));
    };

    setCutoff (filterPass.lowPassLeft, readParameter (sources.lowPass));
    setCutoff (filterPass.lowPassRight, readParameter (sources.lowPass));
    setCutoff (filterPass.highPassLeft, readParameter (sources.highPass));
    setCutoff (filterPass.highPassRight, readParameter (sources.highPass));
    filterPass.lowPassLeft.setResonance (readParameter (sources.resonance));
    filterPass.lowPassRight.setResonance (readParameter (sources.resonance));

    setCutoff (cabinet.bandLeft, 780.0f);
    setCutoff (cabinet.bandRight, 780.0f);
    cabinet.bandLeft.setResonance (0.72f);
    cabinet.bandRight.setResonance (0.72f);
    setCutoff (cabinet.lowLeft, 175.0f);
    setCutoff (cabinet.lowRight, 175.0f);
    setCutoff (cabinet.highLeft, 1850.0f);
    setCutoff (cabinet.highRight, 1850.0f);

    delay.lineLeft.setDelay (delayLengthSamples (sampleRate, readParameter (sources.delayTime)));
    delay.lineRight.setDelay (delayLengthSamples (sampleRate, readParameter (sources.delayTime)));

    const float tone = toneCutoffFrequency (readParameter (sources.toneCutoff));
    setCutoff (delay.toneLeft, tone);
    setCutoff (delay.toneRight, tone);
}
