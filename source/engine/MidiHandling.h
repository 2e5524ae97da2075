#pragma once

#include "Voice.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Frequency of a MIDI note: 440 Hz at note 69, twelve semitones an octave.
double noteFrequency (int noteNumber) noexcept;

// Starts a note on the first free voice, or on voice 0 when all eight sound.
void startNote (VoiceArray& voices, int noteNumber) noexcept;

// Releases every voice holding the note, sounding or not.
void releaseNote (VoiceArray& voices, int noteNumber) noexcept;

// Applies one raw MIDI event. Note-ons with a velocity above 0 start a note;
// note-offs and note-ons with velocity 0 release it; the channel is ignored,
// and so is every other message.
void applyMidiEvent (VoiceArray& voices, const juce::uint8* data, int numBytes) noexcept;

// Applies all events of a block in buffer order. Reads the raw bytes, so no
// event (not even a long system-exclusive one) is copied.
void applyMidiBuffer (VoiceArray& voices, const juce::MidiBuffer& midi) noexcept;
