// The host's own pieces: finding the binary in a bundle, load errors, note
// lists, MIDI files, the render command's options and the WAV it writes.

#include "BuiltPlugin.h"

#include <NoteList.h>
#include <PluginBundle.h>
#include <RenderOptions.h>
#include <WavFile.h>

#include <juce_audio_formats/juce_audio_formats.h>

namespace e2e
{
    using namespace zyrvane::host;

    namespace
    {
        // A scratch directory that is removed, with its contents, when the test leaves scope.
        struct TemporaryFolder
        {
            TemporaryFolder() { folder.createDirectory(); }
            ~TemporaryFolder() { folder.deleteRecursively(); }

            // The member is initialised before the constructor body runs. createTempFile only
            // picks a fresh name, and the constructor then makes a directory of it.
            juce::File folder = juce::File::createTempFile ("zyrvane-host-test");
        };
    }

    TEST (PluginBundleTest, FindsTheBinaryInsideTheBundleAndTheBundleFromTheBinary)
    {
        const auto bundle = builtBundle();
        const auto binary = PluginBundle::binaryFile (bundle);

        EXPECT_TRUE (binary.existsAsFile()) << binary.getFullPathName();
        EXPECT_TRUE (binary.isAChildOf (bundle.getChildFile ("Contents")));

#if JUCE_WINDOWS
        // On Windows the host is given the binary itself; elsewhere it is given the bundle,
        // whichever of the two it was handed.
        EXPECT_EQ (PluginBundle::pathForHosting (bundle), binary);
#else
        EXPECT_EQ (PluginBundle::pathForHosting (bundle), bundle);
        EXPECT_EQ (PluginBundle::pathForHosting (binary), bundle);
#endif
    }

    TEST (HostedPluginTest, LoadingSomethingThatIsNoPluginFailsWithAReason)
    {
        TemporaryFolder temp;
        const auto emptyBundle = temp.folder.getChildFile ("Empty.vst3");
        emptyBundle.getChildFile ("Contents").createDirectory();

        // Three kinds of non-plug-in: a path that does not exist, a bundle with an empty Contents
        // folder, and a plain directory. Each gets a fresh host, so an earlier failure cannot leak
        // into the next one.
        for (const auto& path : { temp.folder.getChildFile ("missing.vst3"), emptyBundle, temp.folder })
        {
            HostedPlugin plugin;
            juce::String error;

            EXPECT_FALSE (plugin.load (path, error)) << path.getFullPathName();
            EXPECT_TRUE (error.isNotEmpty()) << path.getFullPathName();
            EXPECT_FALSE (plugin.isLoaded());
        }
    }

    TEST (NoteListTest, TurnsNotesIntoTimedNoteOnsAndOffs)
    {
        juce::String error;
        // Each entry is start seconds, note and length seconds, with surrounding spaces allowed.
        // At 48000 Hz, note 64 starts at 0.5 s (24000) and ends 0.25 s later (36000). Note 60 runs
        // from 0 to 48000. Events come out sorted by position, not by input order.
        const auto events = parseNoteList (" 0.5:64:0.25, 0:60:1 ", 48000.0, error);

        ASSERT_TRUE (events.has_value()) << error;
        ASSERT_EQ (events->size(), 4u);

        struct Expected
        {
            juce::int64 position;
            int note;
            bool on;
        };
        const Expected expected[] = { { 0, 60, true }, { 24000, 64, true }, { 36000, 64, false }, { 48000, 60, false } };

        for (size_t i = 0; i < 4; ++i)
        {
            const auto& e = (*events)[i];
            EXPECT_EQ (e.samplePosition, expected[i].position) << i;
            EXPECT_EQ (e.message.getNoteNumber(), expected[i].note) << i;
            EXPECT_EQ (e.message.isNoteOn(), expected[i].on) << i;
            EXPECT_EQ (e.message.isNoteOff(), ! expected[i].on) << i;
        }
    }

    TEST (NoteListTest, ANoteEndingWhereTheSameNoteStartsIsReleasedFirst)
    {
        juce::String error;
        // At 1000 Hz the second entry ends at sample 1000, exactly where the first one starts. The
        // off must come before the on at the same position, or the new note would be cut off at
        // once.
        const auto events = parseNoteList ("1:60:1,0:60:1", 1000.0, error);

        ASSERT_TRUE (events.has_value()) << error;
        ASSERT_EQ (events->size(), 4u);
        EXPECT_EQ ((*events)[1].samplePosition, 1000);
        EXPECT_TRUE ((*events)[1].message.isNoteOff());
        EXPECT_TRUE ((*events)[2].message.isNoteOn());
    }

    TEST (NoteListTest, AVeryShortNoteStillEndsAfterItStarts)
    {
        juce::String error;
        // 0.00001 s at 1000 Hz is 0.01 samples, which would round to the start. The note-off is
        // pushed one sample later instead.
        const auto events = parseNoteList ("1:60:0.00001", 1000.0, error);

        ASSERT_TRUE (events.has_value()) << error;
        ASSERT_EQ (events->size(), 2u);
        EXPECT_TRUE ((*events)[0].message.isNoteOn());
        EXPECT_EQ ((*events)[1].samplePosition, (*events)[0].samplePosition + 1);
    }

    TEST (NoteListTest, RefusesMalformedNotes)
    {
        // Each text breaks one rule: too few or too many fields, a non-number start, a note name,
        // a note above 127, a negative start, a negative or zero length, or a fractional note.
        for (const char* text : { "0:60", "0:60:1:2", "a:60:1", "0:C4:1", "0:128:1", "-1:60:1", "0:60:-1", "0:60:0", "0:60.5:1" })
        {
            juce::String error;
            EXPECT_FALSE (parseNoteList (text, 48000.0, error).has_value()) << text;
            EXPECT_TRUE (error.isNotEmpty()) << text;
        }
    }

    TEST (RenderOptionsTest, ReadsEveryOptionWithTheNotesTimedAtTheGivenRate)
    {
        // Options and the bundle path come in any order, and --set repeats. Spaces around the id
        // and value of a --set are trimmed.
        const juce::StringArray args { "--rate", "44100", "--set", " o3wave = SAW ", "Plug.vst3", "--block", "256",
                                       "--notes", "0.5:60:1", "--out", "a.wav", "--seconds", "2.5", "--midi", "p.mid",
                                       "--load-state", "in.bin", "--save-state", "out.bin", "--set", "master=1" };
        juce::String error;
        const auto options = readRenderOptions (args, error);

        ASSERT_TRUE (options.has_value()) << error;
        EXPECT_EQ (options->bundle, "Plug.vst3");
        EXPECT_EQ (options->out, "a.wav");
        EXPECT_EQ (options->midi, "p.mid");
        EXPECT_EQ (options->loadState, "in.bin");
        EXPECT_EQ (options->saveState, "out.bin");
        EXPECT_EQ (options->rate, 44100.0);
        EXPECT_EQ (options->block, 256);
        EXPECT_EQ (options->seconds, 2.5);

        // The note list comes before --rate's position on the line, yet is timed at 44100 Hz.
        ASSERT_EQ (options->notes.size(), 2u);
        // 0.5 s and 1.5 s at 44100 Hz are 22050 and 66150.
        EXPECT_EQ (options->notes[0].samplePosition, 22050);
        EXPECT_EQ (options->notes[1].samplePosition, 66150);

        ASSERT_EQ (options->settings.size(), 2u);
        EXPECT_EQ (options->settings[0].id, "o3wave");
        EXPECT_EQ (options->settings[0].value, "SAW");
        EXPECT_EQ (options->settings[1].id, "master");
        EXPECT_EQ (options->settings[1].value, "1");
    }

    TEST (RenderOptionsTest, WhatIsNotGivenKeepsTheDefaultsTheUsageNames)
    {
        juce::String error;
        const auto options = readRenderOptions ({ "Plug.vst3", "--out", "a.wav" }, error);

        ASSERT_TRUE (options.has_value()) << error;
        EXPECT_EQ (options->rate, 48000.0);
        EXPECT_EQ (options->block, 512);
        // A non-positive length stands for "not given".
        EXPECT_LE (options->seconds, 0.0);  // up to the last event plus 2 seconds
        EXPECT_TRUE (options->notes.empty());
        EXPECT_TRUE (options->settings.empty());
    }

    TEST (RenderOptionsTest, EachRefusalNamesWhatIsWrong)
    {
        struct Case
        {
            juce::StringArray args;
            const char* error;
        };
        // Out-of-range numbers are refused as well as malformed ones: nan and 1e999 are no
        // positive finite rate, and 2000000 is refused as a block size.
        const Case cases[] {
            { { "--out", "a.wav" }, "render needs a bundle path" },
            { { "Plug.vst3" }, "render needs --out <file.wav>" },
            { { "Plug.vst3", "Other.vst3", "--out", "a.wav" }, "unexpected argument \"Other.vst3\"" },
            { { "Plug.vst3", "--out" }, "--out needs a value" },
            { { "Plug.vst3", "--out", "a.wav", "--volume", "2" }, "unknown option --volume" },
            { { "Plug.vst3", "--out", "a.wav", "--rate", "-48000" }, "--rate needs a positive number" },
            { { "Plug.vst3", "--out", "a.wav", "--rate", "nan" }, "--rate needs a positive number" },
            { { "Plug.vst3", "--out", "a.wav", "--rate", "1e999" }, "--rate needs a positive number" },
            { { "Plug.vst3", "--out", "a.wav", "--block", "0" }, "--block needs a whole number of samples" },
            { { "Plug.vst3", "--out", "a.wav", "--block", "64.5" }, "--block needs a whole number of samples" },
            { { "Plug.vst3", "--out", "a.wav", "--block", "2000000" }, "--block needs a whole number of samples" },
            { { "Plug.vst3", "--out", "a.wav", "--seconds", "0" }, "--seconds needs a positive number" },
            { { "Plug.vst3", "--out", "a.wav", "--seconds", "1e999" }, "--seconds needs a positive number" },
            { { "Plug.vst3", "--out", "a.wav", "--set", "master" }, "--set needs <id>=<value>, got \"master\"" },
            { { "Plug.vst3", "--out", "a.wav", "--set", " =1" }, "--set needs <id>=<value>, got \" =1\"" },
            { { "Plug.vst3", "--out", "a.wav", "--notes", "0:60" }, "Bad note \"0:60\"" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.args.joinIntoString (" "));
            juce::String error;

            EXPECT_FALSE (readRenderOptions (c.args, error).has_value());
            // Only the start of the message is fixed, so the text may go on with details.
            EXPECT_TRUE (error.startsWith (c.error)) << error;
        }
    }

    TEST (MidiFileTest, PlacesTheFilesMessagesByItsTempo)
    {
        TemporaryFolder temp;
        const auto path = temp.folder.getChildFile ("phrase.mid");

        juce::MidiMessageSequence track;
        // 250000 microseconds per quarter note is a quarter of a second per beat.
        track.addEvent (juce::MidiMessage::tempoMetaEvent (250000), 0);  // 240 beats a minute
        // At 960 ticks per quarter, tick 960 is one beat, 0.25 s, which is sample 12000 at 48000
        // Hz. Tick 1920 is 0.5 s, sample 24000.
        track.addEvent (juce::MidiMessage::noteOn (2, 62, (juce::uint8) 90), 960);
        track.addEvent (juce::MidiMessage::controllerEvent (2, 7, 100), 960);
        track.addEvent (juce::MidiMessage::noteOff (2, 62), 1920);

        juce::MidiFile file;
        file.setTicksPerQuarterNote (960);
        file.addTrack (track);

        {
            juce::FileOutputStream out (path);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (file.writeTo (out));
        }

        juce::String error;
        const auto events = readMidiFile (path, 48000.0, error);

        ASSERT_TRUE (events.has_value()) << error;
        ASSERT_EQ (events->size(), 3u);  // the tempo is no event for the plug-in
        EXPECT_EQ ((*events)[0].samplePosition, 12000);
        EXPECT_TRUE ((*events)[0].message.isNoteOn());
        EXPECT_EQ ((*events)[0].message.getChannel(), 2);
        EXPECT_TRUE ((*events)[1].message.isController());
        EXPECT_EQ ((*events)[2].samplePosition, 24000);
        EXPECT_TRUE ((*events)[2].message.isNoteOff());

        // A missing file is refused too.
        EXPECT_FALSE (readMidiFile (temp.folder.getChildFile ("none.mid"), 48000.0, error).has_value());
    }

    TEST (WavFileTest, WritesStereoFloatSamplesExactly)
    {
        TemporaryFolder temp;

        // A mono input is written as two identical channels, which the comparison below checks by
        // reading channel 0 of the input for both.
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << channels << " channel(s) in");
            juce::AudioBuffer<float> audio (channels, 1000);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 1000; ++i)
                    audio.setSample (c, i, std::sin (0.01f * static_cast<float> (i * (c + 1))) * 0.9f + 1.0e-7f);

            const auto path = temp.folder.getChildFile ("out" + juce::String (channels) + ".wav");
            juce::String error;
            ASSERT_TRUE (writeStereoFloatWav (path, audio, 44100.0, error)) << error;

            juce::WavAudioFormat wav;
            // The reader takes ownership of the stream, hence release and true.
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (path.createInputStream().release(), true));
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->numChannels, 2u);
            EXPECT_EQ (reader->bitsPerSample, 32u);
            EXPECT_TRUE (reader->usesFloatingPointData);
            EXPECT_EQ (reader->sampleRate, 44100.0);
            ASSERT_EQ (reader->lengthInSamples, 1000);

            juce::AudioBuffer<float> back (2, 1000);
            reader->read (&back, 0, 1000, 0, true, true);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 1000; ++i)
                    ASSERT_EQ (back.getSample (c, i), audio.getSample (std::min (c, channels - 1), i)) << "channel " << c << ", sample " << i;
        }
    }
}
