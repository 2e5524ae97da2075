#include "EffectSettings.h"

#include "ParameterIds.h"
#include "ParameterSnapshot.h"

EffectSettings readEffectSettings (const juce::AudioProcessorValueTreeState& apvts) noexcept
{
    EffectSettings s;
    s.master = readParameter (apvts, ParameterIds::master);
    s.drive = readParameter (apvts, ParameterIds::drive);
    s.feedback = readParameter (apvts, ParameterIds::feedback);
    s.delayMix = readParameter (apvts, ParameterIds::delay);
    s.cabinet = readParameter (apvts, ParameterIds::cab);
    s.distortionWet = readParameter (apvts, ParameterIds::distwet);
    s.filterWet = readParameter (apvts, ParameterIds::filterwet);

    s.distortionOn = readSwitch (apvts, ParameterIds::diston);
    s.delayOn = readSwitch (apvts, ParameterIds::delayon);
    s.reverbOn = readSwitch (apvts, ParameterIds::revon);
    s.filterOn = readSwitch (apvts, ParameterIds::filteron);
    return s;
}
