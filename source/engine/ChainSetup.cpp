#include "ChainSetup.h"

#include "ParameterIds.h"
#include "ParameterSnapshot.h"

#include <algorithm>

float limitCutoff (float cutoffHz, float sampleRate) noexcept
{
    return std::min (cutoffHz, 0.49f * sampleRate);
}

void setUpChainForBlock (const juce::AudioProcessorValueTreeState& apvts, float sampleRate,
                         FilterPassFilters& filterPass, CabinetFilters& cabinet,
                         FeedbackDelayPath& delay) noexcept
{
    auto setCutoff = [sampleRate] (EffectFilter& filter, float hz)
    {
        filter.setCutoffFrequency (limitCutoff (hz, sampleRate));
    };

    setCutoff (filterPass.lowPassLeft, readParameter (apvts, ParameterIds::lpf));
    setCutoff (filterPass.lowPassRight, readParameter (apvts, ParameterIds::lpf));
    setCutoff (filterPass.highPassLeft, readParameter (apvts, ParameterIds::hpf));
    setCutoff (filterPass.highPassRight, readParameter (apvts, ParameterIds::hpf));
    filterPass.lowPassLeft.setResonance (readParameter (apvts, ParameterIds::res));
    filterPass.lowPassRight.setResonance (readParameter (apvts, ParameterIds::res));

    setCutoff (cabinet.bandLeft, 780.0f);
    setCutoff (cabinet.bandRight, 780.0f);
    cabinet.bandLeft.setResonance (0.72f);
    cabinet.bandRight.setResonance (0.72f);
    setCutoff (cabinet.lowLeft, 175.0f);
    setCutoff (cabinet.lowRight, 175.0f);
    setCutoff (cabinet.highLeft, 1850.0f);
    setCutoff (cabinet.highRight, 1850.0f);

    delay.lineLeft.setDelay (delayLengthSamples (sampleRate, readParameter (apvts, ParameterIds::delaytime)));
    delay.lineRight.setDelay (delayLengthSamples (sampleRate, readParameter (apvts, ParameterIds::delaytime)));

    const float tone = toneCutoffFrequency (readParameter (apvts, ParameterIds::cutoff));
    setCutoff (delay.toneLeft, tone);
    setCutoff (delay.toneRight, tone);
}
