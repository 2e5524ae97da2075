#pragma once

#include "TimedMidiEvent.h"

#include <optional>

namespace zyrvane::host
{
    // Parses a note list "start:note:length[,start:note:length...]", with
    // start and length in seconds and note a MIDI note number (60 is middle
    // C), into note-on and note-off events at the given sample rate. Every
    // note plays at velocity 100 on channel 1. Returns nothing and sets
    // `error` when the text is malformed.
    std::optional<MidiEventList> parseNoteList (const juce::String& text, double sampleRate, juce::String& error);

    // Reads every channel message of every track of a standard MIDI file,
    // placed by the file's own tempo map.
    std::optional<MidiEventList> readMidiFile (const juce::File& file, double sampleRate, juce::String& error);

    // The sample position of the last event (0 for none).
    juce::int64 lastEventPosition (const MidiEventList& events);
}
