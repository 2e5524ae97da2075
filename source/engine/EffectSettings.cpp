/*
 * Connects the effect amounts and switches to the parameter store: findEffectSources resolves
 * every source once, and readEffectSettings reads them all into one EffectSettings snapshot per
 * block.
 */
#include "EffectSettings.h"

#include "ParameterIds.h"

EffectSources findEffectSources (const juce::AudioProcessorValueTreeState& apvts)
{
    EffectSources s;
    s.master = findParameterSource (apvts, ParameterIds::master);
    s.drive = findParameterSource (apvts, ParameterIds::drive);
    s.feedback = findParameterSource (apvts, ParameterIds::feedback);
    s.delayMix = findParameterSource (apvts, ParameterIds::delay);
    s.cabinet = findParameterSource (apvts, ParameterIds::cab);
    s.distortionWet = findParameterSource (apvts, ParameterIds::distwet);
    s.filterWet = findParameterSource (apvts, ParameterIds::filterwet);

    // The four on/off parameters are also kept as sources, but readEffectSettings reads them with
    // readSwitch rather than readParameter.
    s.distortionOn = findParameterSource (apvts, ParameterIds::diston);
    s.delayOn = findParameterSource (apvts, ParameterIds::delayon);
    s.reverbOn = findParameterSource (apvts, ParameterIds::revon);
    s.filterOn = findParameterSource (apvts, ParameterIds::filteron);
    return s;
}

EffectSettings readEffectSettings (const EffectSources& sources) noexcept
{
    EffectSettings s;
    // Each field is read once here, so processing that uses this snapshot sees one fixed set of
    // values for the block even if the host changes a parameter partway through.
    s.master = readParameter (sources.master);
    s.drive = readParameter (sources.drive);
    s.feedback = readParameter (sources.feedback);
    s.delayMix = readParameter (sources.delayMix);
    s.cabinet = readParameter (sources.cabinet);
    s.distortionWet = readParameter (sources.distortionWet);
    s.filterWet = readParameter (sources.filterWet);

    s.distortionOn = readSwitch (sources.distortionOn);
    s.delayOn = readSwitch (sources.delayOn);
    s.reverbOn = readSwitch (sources.reverbOn);
    s.filterOn = readSwitch (sources.filterOn);
    return s;
}
