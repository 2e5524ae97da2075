/*
 * Turns MIDI note messages into voice starts and releases. applyMidiBuffer walks a block's events,
 * applyMidiEvent decodes each one, and startNote or releaseNote updates the voice array.
 */
#include "MidiHandling.h"

#include <cmath>

double noteFrequency (int noteNumber) noexcept
{
    // Note 81 gives 440 * 2^1 = 880 Hz; note 60 gives about 261.6 Hz.
    return 440.0 * std::pow (2.0, (noteNumber - 69) / 12.0);
}

void startNote (VoiceArray& voices, int noteNumber) noexcept
{
    // Voice 0 is the fallback when every voice is active, so in that case it is taken over and
    // restarted from its reset state.
    Voice* chosen = &voices[0];

    for (auto& v : voices)
    {
        if (! v.active)
        {
            chosen = &v;
            break;
        }
    }

    auto& v = *chosen;
    const auto f = static_cast<float> (noteFrequency (noteNumber));

    v.oscPhase = { 0.0f, 0.0f, 0.0f };
    v.frequency = f;
    v.targetFrequency = f;
    v.noteNumber = noteNumber;
    v.gate = true;
    v.active = true;
    v.ampLevel = 0.0f;
    v.pitchLevel = 0.0f;
    v.ampTime = 0.0f;
    v.pitchTime = 0.0f;
    v.ampPostHoldTime = 0.0f;
    v.pitchPostHoldTime = 0.0f;
    v.ampPostHold = false;
    v.pitchPostHold = false;
    // The vibrato phases carry on from the voice's previous note.
}

void releaseNote (VoiceArray& voices, int noteNumber) noexcept
{
    for (auto& v : voices)
        if (v.noteNumber == noteNumber)
            v.gate = false;
}

void applyMidiEvent (VoiceArray& voices, const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 3)
        return;

    // Masking with 0xf0 drops the channel in the low four bits. For note messages, data[1] is the
    // note and data[2] the velocity.
    const int kind = data[0] & 0xf0;
    const int note = data[1];
    const int velocity = data[2];

    // A note-on with velocity 0 falls through to the release branch, the common way of sending a
    // note-off.
    if (kind == 0x90 && velocity != 0)
        startNote (voices, note);
    else if (kind == 0x80 || kind == 0x90)
        releaseNote (voices, note);
}

void applyMidiBuffer (VoiceArray& voices, const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
        applyMidiEvent (voices, metadata.data, metadata.numBytes);
}
