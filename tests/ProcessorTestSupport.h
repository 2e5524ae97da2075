#pragma once

#include "engine/ZyrvaneAudioProcessor.h"

#include <initializer_list>
#include <utility>

// Sets a parameter to a plain value the way a host or the editor does.
inline void setPlain (ZyrvaneAudioProcessor& processor, const char* id, float value)
{
    auto* param = processor.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

inline void setPlain (ZyrvaneAudioProcessor& processor, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        setPlain (processor, id, value);
}

// Effects switched off and master at 1, so the output is the voice pair.
inline void bypassEffects (ZyrvaneAudioProcessor& processor)
{
    setPlain (processor, { { "diston", 0 }, { "delayon", 0 }, { "revon", 0 }, { "filteron", 0 }, { "master", 1 } });
}

// Only oscillator 1 sounds, centred, at full level, without pitch sweep.
inline void singleOscillator (ZyrvaneAudioProcessor& processor, int waveform)
{
    setPlain (processor, { { "o1wave", (float) waveform }, { "o1level", 1 }, { "o1pan", 0 }, { "o1detune", 0 }, { "o2level", 0 }, { "o3level", 0 }, { "pitchdepth", 0 } });
}

inline juce::MidiBuffer midiAt (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
{
    juce::MidiBuffer buffer;
    for (const auto& [message, position] : events)
        buffer.addEvent (message, position);
    return buffer;
}

// Note-ons at velocity 100, or note-offs, of the given notes on channel 1,
// all at a block's first sample.
inline juce::MidiBuffer notes (bool on, std::initializer_list<int> numbers)
{
    juce::MidiBuffer midi;
    for (int n : numbers)
        midi.addEvent (on ? juce::MidiMessage::noteOn (1, n, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, n), 0);
    return midi;
}
