#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace zyrvane::host
{
    // One MIDI message at an absolute sample position of a render.
    struct TimedMidiEvent
    {
        juce::int64 samplePosition = 0;
        juce::MidiMessage message;

        static TimedMidiEvent noteOn (juce::int64 position, int note, juce::uint8 velocity = 100, int channel = 1)
        {
            return { position, juce::MidiMessage::noteOn (channel, note, velocity) };
        }

        static TimedMidiEvent noteOff (juce::int64 position, int note, int channel = 1)
        {
            return { position, juce::MidiMessage::noteOff (channel, note) };
        }

        // Any message, given as its raw bytes (a controller, a note-on with
        // velocity 0, a system-exclusive block...).
        static TimedMidiEvent raw (juce::int64 position, const std::vector<juce::uint8>& bytes)
        {
            return { position, juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size())) };
        }
    };

    using MidiEventList = std::vector<TimedMidiEvent>;
}
