/*
 * Turns the two note sources of a render, the --notes text and a standard MIDI file, into event
 * lists at absolute sample positions, both rounding seconds to samples the same way. parseNoteList
 * emits a note-on and a note-off for each note and sorts them so that releases come first at a
 * shared position. readMidiFile keeps the file's own order at ties. lastEventPosition gives the
 * latest position, which the caller uses to size a render that has no set length.
 */
#include "NoteList.h"

#include <cmath>

namespace zyrvane::host
{
    namespace
    {
        // Rounds to the nearest sample: 0.5 s at 44100 Hz gives 22050.
        juce::int64 toSamples (double seconds, double sampleRate)
        {
            return static_cast<juce::int64> (std::llround (seconds * sampleRate));
        }

        // Only digits, a point, signs and exponents are allowed, so words such as "inf" or "nan"
        // are refused before conversion. An overflow like "1e999" still becomes infinity and fails
        // the finite check. Blanks are trimmed, so "0.5 : 60 : 1" works.
        bool parseNumber (const juce::String& text, double& value)
        {
            const auto trimmed = text.trim();

            if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.+-eE"))
                return false;

            value = trimmed.getDoubleValue();
            return std::isfinite (value);
        }

        // At one sample position a note-off comes before a note-on, so a note
        // that ends where the same note starts again does not cut the new one.
        void sortReleasesFirst (MidiEventList& events)
        {
            // The sort is stable, so two note-ons or two note-offs at one position keep their list
            // order.
            std::stable_sort (events.begin(), events.end(), [] (const TimedMidiEvent& a, const TimedMidiEvent& b) {
                if (a.samplePosition != b.samplePosition)
                    return a.samplePosition < b.samplePosition;

                // This is a strict weak ordering: it is true only when a is a note-off and b is
                // not, so two note-offs never compare as less.
                return a.message.isNoteOff() && ! b.message.isNoteOff();
            });
        }
    }

    std::optional<MidiEventList> parseNoteList (const juce::String& text, double sampleRate, juce::String& error)
    {
        MidiEventList events;
        const auto notes = juce::StringArray::fromTokens (text, ",", {});

        for (const auto& note : notes)
        {
            // Empty items, such as the one after a trailing comma, are skipped rather than
            // refused.
            if (note.trim().isEmpty())
                continue;

            const auto fields = juce::StringArray::fromTokens (note, ":", {});
            double start = 0.0, number = 0.0, length = 0.0;

            if (fields.size() != 3
                || ! parseNumber (fields[0], start)
                || ! parseNumber (fields[1], number)
                || ! parseNumber (fields[2], length))
            {
                error = "Bad note \"" + note.trim() + "\": expected start:note:length";
                return std::nullopt;
            }

            // Note numbers must be whole: "60.5" is refused, while "60.0" is accepted as 60.
            if (start < 0.0 || length <= 0.0 || number < 0.0 || number > 127.0 || number != std::floor (number))
            {
                error = "Bad note \"" + note.trim() + "\": start must not be negative, length must be above 0, note must be 0 to 127";
                return std::nullopt;
            }

            // Even the shortest note ends a sample after it starts, so its
            // note-off never sorts before its own note-on.
            const auto noteNumber = static_cast<int> (number);
            // At 48000 Hz, "1:60:0.5" puts the note-on at 48000 and the note-off at 72000.
            const auto on = toSamples (start, sampleRate);
            events.push_back (TimedMidiEvent::noteOn (on, noteNumber));
            events.push_back (TimedMidiEvent::noteOff (juce::jmax (on + 1, toSamples (start + length, sampleRate)), noteNumber));
        }

        sortReleasesFirst (events);
        return events;
    }

    std::optional<MidiEventList> readMidiFile (const juce::File& file, double sampleRate, juce::String& error)
    {
        juce::FileInputStream stream (file);

        if (! stream.openedOk())
        {
            error = "Cannot open MIDI file " + file.getFullPathName();
            return std::nullopt;
        }

        juce::MidiFile midiFile;

        if (! midiFile.readFrom (stream))
        {
            error = "Not a standard MIDI file: " + file.getFullPathName();
            return std::nullopt;
        }

        // Tick times are converted to seconds through the file's tempo events before those meta
        // events are dropped below.
        midiFile.convertTimestampTicksToSeconds();

        MidiEventList events;

        // Tracks are read one after another, so after the stable sort an event from an earlier
        // track stays ahead of a simultaneous event from a later one.
        for (int track = 0; track < midiFile.getNumTracks(); ++track)
            for (const auto* holder : *midiFile.getTrack (track))
                if (! holder->message.isMetaEvent())
                    events.push_back ({ toSamples (holder->message.getTimeStamp(), sampleRate), holder->message });

        // Events at one time keep the file's own order.
        std::stable_sort (events.begin(), events.end(), [] (const TimedMidiEvent& a, const TimedMidiEvent& b) { return a.samplePosition < b.samplePosition; });
        return events;
    }

    juce::int64 lastEventPosition (const MidiEventList& events)
    {
        // Every event is scanned rather than taking the last one, because a caller may pass an
        // unsorted list, such as notes followed by MIDI file events.
        juce::int64 last = 0;

        for (const auto& event : events)
            last = juce::jmax (last, event.samplePosition);

        return last;
    }
}
