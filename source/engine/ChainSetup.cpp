/*
 * Turns the current filter and delay parameters into settings on the effect chain's objects once
 * per block. findChainSources looks the sources up once. setUpChainForBlock then reads them each
 * block, writes each left and right object separately, keeps the cabinet filters at fixed values
 * and reports whether anything it set differed from what the object held.
 */
#include "ChainSetup.h"

#include "ParameterIds.h"

#include <algorithm>

float limitCutoff (float cutoffHz, float sampleRate) noexcept
{
    // The factor 0.49 keeps the cutoff strictly below half the rate. At 44.1 kHz the limit is
    // 21609 Hz, so a 20 kHz tone cutoff passes unchanged; at 32 kHz it becomes 15680 Hz.
    return std::min (cutoffHz, 0.49f * sampleRate);
}

ChainSources findChainSources (const juce::AudioProcessorValueTreeState& apvts)
{
    // The order inside the braces must follow the member order of ChainSources: lowPass, highPass,
    // resonance, delayTime, toneCutoff.
    return { findParameterSource (apvts, ParameterIds::lpf), findParameterSource (apvts, ParameterIds::hpf),
             findParameterSource (apvts, ParameterIds::res), findParameterSource (apvts, ParameterIds::delaytime),
             findParameterSource (apvts, ParameterIds::cutoff) };
}

bool setUpChainForBlock (const ChainSources& sources, float sampleRate,
                         FilterPassFilters& filterPass, CabinetFilters& cabinet,
                         FeedbackDelayPath& delay) noexcept
{
    // A filter's coefficients follow from its cutoff, resonance and sample
    // rate alone (preparing it works them out again for a new rate), so a
    // value the filter already holds is not set again: setting it would
    // only recompute the same numbers, a tangent among them.
    bool changed = false;

    auto setCutoff = [sampleRate, &changed] (EffectFilter& filter, float hz) {
        const float limited = limitCutoff (hz, sampleRate);

        // The limited value is what gets compared, so a parameter held above the limit reports no
        // change on later blocks.
        if (filter.getCutoffFrequency() != limited)
        {
            filter.setCutoffFrequency (limited);
            changed = true;
        }
    };

    auto setResonance = [&changed] (EffectFilter& filter, float resonance) {
        if (filter.getResonance() != resonance)
        {
            filter.setResonance (resonance);
            changed = true;
        }
    };

    auto setDelay = [sampleRate, &changed] (EffectDelayLine& line, float seconds) {
        const float length = delayLengthSamples (sampleRate, seconds);
        // Unlike the filters, the line is set every time and only the flag depends on the
        // comparison; once changed is true, the || skips the comparison.
        changed = changed || line.getDelay() != length;
        line.setDelay (length);
    };

    setCutoff (filterPass.lowPassLeft, readParameter (sources.lowPass));
    setCutoff (filterPass.lowPassRight, readParameter (sources.lowPass));
    setCutoff (filterPass.highPassLeft, readParameter (sources.highPass));
    setCutoff (filterPass.highPassRight, readParameter (sources.highPass));
    setResonance (filterPass.lowPassLeft, readParameter (sources.resonance));
    setResonance (filterPass.lowPassRight, readParameter (sources.resonance));

    // The cabinet settings are constants, so once the filters hold these values these calls leave
    // changed untouched.
    setCutoff (cabinet.bandLeft, 780.0f);
    setCutoff (cabinet.bandRight, 780.0f);
    setResonance (cabinet.bandLeft, 0.72f);
    setResonance (cabinet.bandRight, 0.72f);
    setCutoff (cabinet.lowLeft, 175.0f);
    setCutoff (cabinet.lowRight, 175.0f);
    setCutoff (cabinet.highLeft, 1850.0f);
    setCutoff (cabinet.highRight, 1850.0f);

    setDelay (delay.lineLeft, readParameter (sources.delayTime));
    setDelay (delay.lineRight, readParameter (sources.delayTime));

    // toneCutoffFrequency maps 0..1 to 20 kHz..200 Hz. For example, 0.5 gives 20000 - 9900 = 10100
    // Hz, which setCutoff then limits to the sample rate.
    const float tone = toneCutoffFrequency (readParameter (sources.toneCutoff));
    setCutoff (delay.toneLeft, tone);
    setCutoff (delay.toneRight, tone);
    return changed;
}
