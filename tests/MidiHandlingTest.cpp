/*
 * Drives a VoiceArray with MIDI through applyMidiBuffer and applyMidiEvent, and checks which
 * voices start, release or are stolen, as well as the note-to-frequency mapping. The helpers build
 * a MidiBuffer from a message list and reduce the array to one note number per voice, so most
 * tests compare whole arrays of held notes. A note-on takes the first free voice, a note-off
 * matches by note number on any channel, and a full array steals voice 0.
 */
#include "engine/MidiHandling.h"

#include <gtest/gtest.h>

namespace
{
    // A voice counts as held only while it is both active and gated, so a released voice still
    // sounding through its envelope gives -1.
    std::vector<int> heldNotes (const VoiceArray& voices)
    {
        std::vector<int> notes;
        for (const auto& v : voices)
            notes.push_back (v.active && v.gate ? v.noteNumber : -1);
        return notes;
    }

    void apply (VoiceArray& voices, std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer buffer;
        // Successive positions 0, 1, 2 and so on keep the messages in the order given within one
        // buffer.
        int position = 0;
        for (const auto& m : messages)
            buffer.addEvent (m, position++);
        applyMidiBuffer (voices, buffer);
    }
}

// Equal temperament with note 69 at 440 Hz: each 12 notes double the frequency, so 81 gives 880
// and 57 gives 220.
TEST (NoteFrequency, EqualTemperamentAroundA440)
{
    EXPECT_DOUBLE_EQ (noteFrequency (69), 440.0);
    EXPECT_DOUBLE_EQ (noteFrequency (81), 880.0);
    EXPECT_DOUBLE_EQ (noteFrequency (57), 220.0);
    EXPECT_NEAR (noteFrequency (60), 261.6255653, 1e-6);
    EXPECT_NEAR (noteFrequency (0), 8.1757989, 1e-6);
}

TEST (MidiHandling, NoteOnStartsTheFirstFreeVoiceWithAFreshState)
{
    VoiceArray voices;
    voices[0].active = true;
    voices[0].gate = true;
    voices[0].noteNumber = 50;
    voices[1].vibratoPhase = { 0.25f, 0.5f, 0.75f };
    voices[1].oscPhase = { 0.1f, 0.2f, 0.3f };
    voices[1].ampPostHold = true;
    voices[1].ampTime = 3.0f;

    // Velocity 1 is the quietest note-on that still starts a note. Voice 0 is sounding, so the
    // note goes to voice 1 and meets its stale phases and envelope state.
    apply (voices, { juce::MidiMessage::noteOn (1, 69, (juce::uint8) 1) });

    const auto& v = voices[1];
    EXPECT_TRUE (v.active);
    EXPECT_TRUE (v.gate);
    EXPECT_EQ (v.noteNumber, 69);
    EXPECT_EQ (v.frequency, 440.0f);
    EXPECT_EQ (v.targetFrequency, 440.0f);
    EXPECT_EQ (v.oscPhase, (std::array<float, 3> { 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ (v.vibratoPhase, (std::array<float, 3> { 0.25f, 0.5f, 0.75f })) << "vibrato carries on";
    EXPECT_EQ (v.ampTime, 0.0f);
    EXPECT_FALSE (v.ampPostHold);
    EXPECT_EQ (voices[0].noteNumber, 50) << "a sounding voice is left alone";
}

TEST (MidiHandling, NoteOffsAndVelocityZeroReleaseOnAnyChannel)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage off;
    };
    const Case cases[] {
        { "note-off", juce::MidiMessage::noteOff (1, 60) },
        { "note-off on channel 16", juce::MidiMessage::noteOff (16, 60) },
        { "note-on with velocity 0", juce::MidiMessage (0x93, 60, 0) },
    };

    for (const auto& c : cases)
    {
        VoiceArray voices;
        // Note 60 takes voice 0 and note 64 takes voice 1. The releases below arrive on other
        // channels, so matching must ignore the channel.
        apply (voices, { juce::MidiMessage::noteOn (7, 60, (juce::uint8) 100), juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100) });
        apply (voices, { c.off });

        EXPECT_FALSE (voices[0].gate) << c.what;
        EXPECT_TRUE (voices[0].active) << c.what << ": the envelope takes it to silence";
        EXPECT_TRUE (voices[1].gate) << c.what << ": other notes keep sounding";
    }
}

TEST (MidiHandling, OtherMessagesChangeNothing)
{
    VoiceArray voices;
    apply (voices, { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    const auto before = heldNotes (voices);

    const juce::uint8 sysex[] { 0x90, 0x40, 0x7f, 0x80, 0x40, 0x00 };  // note-like bytes inside
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), 0);  // all notes off
    buffer.addEvent (juce::MidiMessage::allNotesOff (1), 1);
    buffer.addEvent (juce::MidiMessage::pitchWheel (1, 0), 2);
    buffer.addEvent (juce::MidiMessage::channelPressureChange (1, 100), 3);
    buffer.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 100), 4);
    buffer.addEvent (juce::MidiMessage::programChange (1, 5), 5);
    buffer.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 6);
    buffer.addEvent (juce::MidiMessage::midiClock(), 7);
    applyMidiBuffer (voices, buffer);

    EXPECT_EQ (heldNotes (voices), before);
}

TEST (MidiHandling, TwoNoteOnsForOneNoteTakeTwoVoicesAndOneNoteOffReleasesBoth)
{
    VoiceArray voices;
    // The same note on two channels takes a second voice instead of reusing the one already
    // holding note 60.
    apply (voices, { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90) });
    EXPECT_EQ (heldNotes (voices), (std::vector<int> { 60, 60, -1, -1, -1, -1, -1, -1 }));

    // One note-off on channel 1 releases every voice holding note 60, whatever channel started it.
    apply (voices, { juce::MidiMessage::noteOff (1, 60) });
    EXPECT_FALSE (voices[0].gate);
    EXPECT_FALSE (voices[1].gate);
}

TEST (MidiHandling, NinthNoteStealsVoiceZero)
{
    VoiceArray voices;
    for (int n = 0; n < 8; ++n)
        apply (voices, { juce::MidiMessage::noteOn (1, 60 + n, (juce::uint8) 100) });

    // Nonzero envelope values on the voice about to be stolen show that stealing restarts its
    // amplitude envelope from zero.
    voices[0].ampTime = 1.0f;
    voices[0].ampLevel = 0.7f;
    apply (voices, { juce::MidiMessage::noteOn (1, 80, (juce::uint8) 100) });

    EXPECT_EQ (heldNotes (voices), (std::vector<int> { 80, 61, 62, 63, 64, 65, 66, 67 }));
    EXPECT_EQ (voices[0].ampTime, 0.0f);
    EXPECT_EQ (voices[0].ampLevel, 0.0f);

    // The cut note's note-off finds no voice holding it.
    apply (voices, { juce::MidiMessage::noteOff (1, 60) });
    EXPECT_EQ (heldNotes (voices), (std::vector<int> { 80, 61, 62, 63, 64, 65, 66, 67 }));
}

TEST (MidiHandling, NoteOffNeverMatchesAVoiceThatHasNotPlayed)
{
    VoiceArray voices;
    // Idle voices hold note number -1, as checked below. This malformed note-off, like the empty
    // and truncated events after it, must neither match a voice nor start one.
    const juce::uint8 offForMinusOne[] { 0x80, 0xff, 0x00 };  // malformed: note byte 255
    applyMidiEvent (voices, offForMinusOne, 3);
    applyMidiEvent (voices, nullptr, 0);
    const juce::uint8 truncated[] { 0x90, 0x40 };
    applyMidiEvent (voices, truncated, 2);

    for (const auto& v : voices)
    {
        EXPECT_EQ (v.noteNumber, -1);
        EXPECT_FALSE (v.active);
    }
}
