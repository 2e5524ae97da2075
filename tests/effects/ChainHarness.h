#pragma once

#include "engine/ZyrvaneAudioProcessor.h"

#include <cmath>
#include <vector>

// A processor driven the way a host drives it: parameters set through the
// store, notes as MIDI, audio rendered block by block.
struct ChainHarness
{
    ZyrvaneAudioProcessor processor;

    explicit ChainHarness (double sampleRate = 48000.0, int maximumBlockSize = 512)
    {
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float get (const char* id) const
    {
        return processor.apvts.getRawParameterValue (id)->load();
    }

    // Every effect switch at once.
    void setSwitches (bool distortion, bool delay, bool filter, bool reverb)
    {
        set ("diston", distortion ? 1.0f : 0.0f);
        set ("delayon", delay ? 1.0f : 0.0f);
        set ("filteron", filter ? 1.0f : 0.0f);
        set ("revon", reverb ? 1.0f : 0.0f);
    }

    juce::AudioBuffer<float> render (int numSamples, int numChannels = 2, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        processor.processBlock (buffer, midi);
        return buffer;
    }

    juce::AudioBuffer<float> renderWithNotes (int numSamples, std::initializer_list<int> notes, int numChannels = 2)
    {
        juce::MidiBuffer midi;
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        return render (numSamples, numChannels, midi);
    }

    juce::AudioBuffer<float> renderWithNoteOffs (int numSamples, std::initializer_list<int> notes)
    {
        juce::MidiBuffer midi;
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        return render (numSamples, 2, midi);
    }
};

inline float peakOf (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            peak = std::max (peak, std::abs (buffer.getSample (c, i)));
    return peak;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}

inline std::vector<float> channelOf (const juce::AudioBuffer<float>& buffer, int channel)
{
    const auto* p = buffer.getReadPointer (channel);
    return { p, p + buffer.getNumSamples() };
}

// A one-channel filter of the given type, prepared at a rate, as the
// processor prepares its own.
inline EffectFilter makeFilter (juce::dsp::StateVariableTPTFilterType type, double sampleRate,
                                float cutoff, float resonance = 0.70710677f)
{
    EffectFilter f;
    f.prepare ({ sampleRate, 512, 1 });
    f.setType (type);
    f.setCutoffFrequency (cutoff);
    f.setResonance (resonance);
    return f;
}

// True when the filter still holds signal from earlier samples: fed silence,
// it does not answer with silence.
inline bool holdsState (EffectFilter& filter)
{
    return filter.processSample (0, 0.0f) != 0.0f;
}
