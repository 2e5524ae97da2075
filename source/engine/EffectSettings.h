#pragma once

#include "ParameterSource.h"

// The effect amounts and switches of a block's parameter snapshot, read once
// at the start of the block and used unchanged for all of it.
struct EffectSettings
{
    float master = 0.0f;         // output gain, applied before the filter pass and the reverb
    float drive = 0.0f;          // 0 .. 1
    float feedback = 0.0f;       // delay feedback gain, 0 .. 0.85
    float delayMix = 0.0f;       // gain of the delayed signal mixed into the output
    float cabinet = 0.0f;        // cabinet amount, 0 .. 1
    float distortionWet = 0.0f;  // distortion mix, 0 .. 1
    float filterWet = 0.0f;      // filter pass mix, 0 .. 1

    bool distortionOn = false;
    bool delayOn = false;  // only the mix-in: the delay lines always run
    bool reverbOn = false;
    bool filterOn = false;
};

inline bool operator== (const EffectSettings& a, const EffectSettings& b) noexcept
{
    return a.master == b.master && a.drive == b.drive && a.feedback == b.feedback && a.delayMix == b.delayMix
        && a.cabinet == b.cabinet && a.distortionWet == b.distortionWet && a.filterWet == b.filterWet
        && a.distortionOn == b.distortionOn && a.delayOn == b.delayOn && a.reverbOn == b.reverbOn
        && a.filterOn == b.filterOn;
}

// The parameters behind the effect settings, looked up once.
struct EffectSources
{
    ParameterSource master, drive, feedback, delayMix, cabinet, distortionWet, filterWet;
    ParameterSource distortionOn, delayOn, reverbOn, filterOn;
};

EffectSources findEffectSources (const juce::AudioProcessorValueTreeState& apvts);

EffectSettings readEffectSettings (const EffectSources& sources) noexcept;
