/*
 * Maps reverb time, size and wet onto JUCE reverb settings, with fixed damping, full dry and full
 * width, then runs the reverb in place.
 */
#include "ReverbStage.h"

#include "ParameterIds.h"

#include <algorithm>

float reverbRoomSize (float time, float size) noexcept
{
    // With the defaults time 4.4 and size 0.8: 0.536 + (4.35 / 4.95) × 0.28 ≈ 0.782. Time 5 with
    // size 1 gives exactly 0.92.
    const float room = (0.52f * size + 0.12f) + ((time - 0.05f) / 4.95f) * 0.28f;
    return room < 0.08f ? 0.08f : std::min (0.92f, room);
}

juce::Reverb::Parameters makeReverbParameters (float time, float size, float wet) noexcept
{
    juce::Reverb::Parameters p;
    p.roomSize = reverbRoomSize (time, size);
    p.damping = 0.42f;
    // At full wet the reverb adds 0.34 on top of an unchanged dry signal.
    p.wetLevel = 0.34f * wet;
    p.dryLevel = 1.0f;
    p.width = 1.0f;
    p.freezeMode = 0.0f;
    return p;
}

ReverbSources findReverbSources (const juce::AudioProcessorValueTreeState& apvts)
{
    return { findParameterSource (apvts, ParameterIds::revtime), findParameterSource (apvts, ParameterIds::revsize),
             findParameterSource (apvts, ParameterIds::revwet) };
}

juce::Reverb::Parameters readReverbParameters (const ReverbSources& sources) noexcept
{
    const float time = readParameter (sources.time);
    const float size = readParameter (sources.size);
    const float wet = readParameter (sources.wet);
    return makeReverbParameters (time, size, wet);
}

void applyReverb (juce::dsp::Reverb& reverb, const juce::Reverb::Parameters& parameters,
                  juce::AudioBuffer<float>& buffer) noexcept
{
    reverb.setParameters (parameters);

    // A buffer without channels has nothing to run over.
    if (buffer.getNumChannels() == 0)
        return;

    juce::dsp::AudioBlock<float> block (buffer);
    reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
}
