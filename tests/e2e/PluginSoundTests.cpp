// Notes played through the plug-in's VST3 interface: pitch, level and pan,
// release to silence, and how notes are given to the eight voices.

#include "AudioAnalysis.h"
#include "BuiltPlugin.h"

namespace e2e
{
    namespace
    {
        using namespace analysis;

        constexpr double rate = 48000.0;
        constexpr int blockSize = 512;

        // One voice at full oscillator level, pan 0: the output's amplitude.
        constexpr double singleVoiceAmplitude = 0.34;

        // MIDI reaches the voices at the start of the block that holds it, so
        // events sit on block boundaries to make times exact.
        juce::int64 at (double seconds)
        {
            // Rounds to the nearest whole block, so 0.5 s gives 0.5 × 48000 / 512 = 46.875,
            // rounded to 47 blocks, which is 24064 samples.
            return static_cast<juce::int64> (std::llround (seconds * rate / blockSize)) * blockSize;
        }

        int window (double seconds)
        {
            // Length in samples with no block rounding: 0.2 s is 9600 samples.
            return static_cast<int> (std::llround (seconds * rate));
        }

        class SoundTest : public BuiltPluginTest
        {
        protected:
            // Full level after a note-off for as short a time as the envelope
            // allows: no hold, decay or sustain time, and a 10 ms release.
            void useQuickRelease()
            {
                set ("amphold", "0");
                set ("ampdecay", "0");
                set ("ampsustain", "0");
                set ("amprelease", "0.01");
            }

            double amplitudeOf (const juce::AudioBuffer<float>& audio, double note, double from, double length)
            {
                // Measures channel 0 only, at the pitch of the given note. The start goes through
                // at(), so a window said to begin at 0.3 s really begins at 28 × 512 = 14336
                // samples.
                return toneAmplitude (audio, 0, static_cast<int> (at (from)), window (length), noteFrequency (note), rate);
            }
        };
    }

    TEST_F (SoundTest, PlaysTheNotesPitchShiftedByTheOscillatorOffset)
    {
        struct Case
        {
            int note;
            const char* offset;
            double sampleRate;
            double expectedHz;
        };

        // Some cases are shifted by the offset and some by the sample rate. Note 81 at -12 sounds
        // as note 69 at 96 kHz, giving 440 Hz. Note 33 at +12 sounds as note 45, giving 110 Hz.
        const Case cases[] = {
            { 69, "0", 48000.0, 440.0 },
            { 60, "0", 44100.0, noteFrequency (60) },
            { 57, "7", 48000.0, 220.0 * std::pow (2.0, 7.0 / 12.0) },
            { 81, "-12", 96000.0, 440.0 },
            { 33, "12", 48000.0, 110.0 },
        };

        useSingleSine();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "note " << c.note << ", offset " << c.offset << ", " << c.sampleRate << " Hz");
            set ("o1detune", c.offset);
            // Runs after the offset is set and again for each case, so every render uses that
            // case's rate.
            plugin.prepare (c.sampleRate, blockSize);

            const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, c.note) }, static_cast<int> (0.6 * c.sampleRate));
            // Skips the first 0.05 s and counts crossings over the next 0.5 s, which ends inside
            // the 0.6 s render.
            const auto measured = zeroCrossingFrequency (audio, 0, static_cast<int> (0.05 * c.sampleRate),
                                                         static_cast<int> (0.5 * c.sampleRate), c.sampleRate);

            // The tolerance is 0.05 % of the target, so 440 Hz may be off by 0.22 Hz.
            EXPECT_NEAR (measured, c.expectedHz, c.expectedHz * 5.0e-4);
        }
    }

    TEST_F (SoundTest, ANoteSoundsFromTheStartOfTheBlockThatHoldsIt)
    {
        useSingleSine();

        for (const int position : { 0, 511, 1000, 1024 })
        {
            plugin.prepare (rate, blockSize);
            const auto audio = plugin.render ({ TimedMidiEvent::noteOn (position, 69) }, 4096);

            int firstSound = -1;

            for (int i = 0; i < audio.getNumSamples() && firstSound < 0; ++i)
                if (audio.getSample (0, i) != 0.0f)
                    firstSound = i;

            // Integer division gives the block start. 511 expects sample 0, 1000 expects 512 and
            // 1024 expects 1024.
            EXPECT_EQ (firstSound, position / blockSize * blockSize) << "note-on at " << position;
        }
    }

    TEST_F (SoundTest, PanSetsTheGainOfEachSide)
    {
        struct Case
        {
            const char* pan;
            double left, right;
        };

        // Each side's gain follows 1 ∓ 0.45 × pan, left taking the minus. Pan 0.5 gives 1 − 0.225
        // = 0.775 on the left and 1.225 on the right.
        const Case cases[] = {
            { "-1", 1.45, 0.55 },
            { "0", 1.0, 1.0 },
            { "1", 0.55, 1.45 },
            { "0.5", 0.775, 1.225 },
        };

        useSingleSine();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "pan " << c.pan);
            set ("o1pan", c.pan);
            plugin.prepare (rate, blockSize);

            const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, 69) }, window (0.5));
            const auto start = window (0.1), length = window (0.3);
            // A steady sine of amplitude 0.34 has an RMS of about 0.2404. It is measured from 0.1
            // s to 0.4 s.
            const auto steadySineRms = singleVoiceAmplitude / std::sqrt (2.0);

            EXPECT_NEAR (rms (audio, 0, start, length), steadySineRms * c.left, steadySineRms * 1.0e-3);
            EXPECT_NEAR (rms (audio, 1, start, length), steadySineRms * c.right, steadySineRms * 1.0e-3);
        }
    }

    TEST_F (SoundTest, TheDefaultSoundIsStereo)
    {
        bypassEffects();
        plugin.prepare (rate, blockSize);

        const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, 60) }, window (0.5));
        ASSERT_EQ (audio.getNumChannels(), 2);

        const auto left = rms (audio, 0, 0, audio.getNumSamples());
        const auto right = rms (audio, 1, 0, audio.getNumSamples());
        EXPECT_GT (left, 0.01);
        EXPECT_GT (right, 0.01);

        // The default oscillators sit at different places in the stereo field.
        double difference = 0.0;

        // Keeps the largest sample-by-sample gap between the channels. Two identical channels
        // would leave it at 0, however loud they are.
        for (int i = 0; i < audio.getNumSamples(); ++i)
            difference = std::max (difference, std::abs (static_cast<double> (audio.getSample (0, i)) - audio.getSample (1, i)));

        EXPECT_GT (difference, 0.01);
    }

    TEST_F (SoundTest, FallsSilentWhenTheDefaultReleaseHasRun)
    {
        // After the note-off the default envelope runs 0.589 s of sustain
        // time and 0.85 s of release (no decay), 1.439 s in all.
        useSingleSine();
        plugin.prepare (rate, blockSize);

        // 24064 samples, just past 0.5 s. The render runs 2 s beyond it to hold the whole release.
        const auto noteOff = at (0.5);
        const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, 69), TimedMidiEvent::noteOff (noteOff, 69) },
                                          noteOff + window (2.0));

        const auto offAt = static_cast<int> (noteOff);
        // The 0.2 s before the note-off must still be at the full single-voice level.
        EXPECT_NEAR (rms (audio, 0, offAt - window (0.2), window (0.2)), singleVoiceAmplitude / std::sqrt (2.0), 1.0e-3);
        // From 1.35 s to 1.40 s after the note-off the 1.439 s envelope has not finished, so some
        // sound remains.
        EXPECT_GT (rms (audio, 0, offAt + window (1.35), window (0.05)), 1.0e-4);
        // 1.45 s after the note-off is past 1.439 s, so everything after it must be silent.
        EXPECT_TRUE (isSilentFrom (audio, offAt + window (1.45)));
    }

    TEST_F (SoundTest, TwoNoteOnsForOneNoteTakeTwoVoicesAndOneNoteOffReleasesBoth)
    {
        useSingleSine();
        useQuickRelease();
        plugin.prepare (rate, blockSize);

        // 28 blocks, 14336 samples, about 0.299 s.
        const auto noteOff = at (0.3);
        const auto audio = plugin.render ({ TimedMidiEvent::noteOn (0, 69),
                                            TimedMidiEvent::noteOn (0, 69),
                                            TimedMidiEvent::noteOff (noteOff, 69) },
                                          noteOff + window (0.5));

        // Two voices in step: twice the signal at the two-voice gain 0.34 / sqrt 2.
        const auto twoVoiceAmplitude = 2.0 * singleVoiceAmplitude / std::sqrt (2.0);
        // Measured from 0.1 s to 0.25 s, before the note-off. The two-voice amplitude is about
        // 0.481, whose RMS is about 0.34.
        EXPECT_NEAR (rms (audio, 0, window (0.1), window (0.15)), twoVoiceAmplitude / std::sqrt (2.0), 1.0e-3);

        // With the 10 ms release, 0.1 s after the single note-off leaves room for both voices to
        // end.
        EXPECT_TRUE (isSilentFrom (audio, static_cast<int> (noteOff) + window (0.1)));
    }

    TEST_F (SoundTest, TheNinthNoteRestartsVoiceZero)
    {
        useSingleSine();
        useQuickRelease();
        plugin.prepare (rate, blockSize);

        MidiEventList events;

        // Eight note-ons at sample 0 fill every voice, notes 60 to 67.
        for (int note = 60; note < 68; ++note)
            events.push_back (TimedMidiEvent::noteOn (0, note));

        events.push_back (TimedMidiEvent::noteOn (at (0.25), 72));   // takes voice 0 from note 60
        events.push_back (TimedMidiEvent::noteOff (at (0.85), 60));  // 60 no longer sounds: no change

        // Releases every note still sounding at 1.45 s; note 60 is not among them.
        for (int note : { 61, 62, 63, 64, 65, 66, 67, 72 })
            events.push_back (TimedMidiEvent::noteOff (at (1.45), note));

        const auto audio = plugin.render (events, at (1.45) + window (0.5));
        // Each note's level while eight voices sound: 0.34 / √8 ≈ 0.120.
        const auto eightVoiceAmplitude = singleVoiceAmplitude / std::sqrt (8.0);

        // The 0.3 s window follows the steal. The 0.9 s window follows the stray note-off for 60.
        // Both end before the note-offs at 1.45 s, the later one at about 1.40 s.
        for (const double from : { 0.3, 0.9 })
        {
            SCOPED_TRACE (testing::Message() << "window from " << from << " s");
            // Note 60 must have stopped, which shows its voice was taken and not shared.
            EXPECT_LT (amplitudeOf (audio, 60, from, 0.5), eightVoiceAmplitude * 0.01);
            EXPECT_NEAR (amplitudeOf (audio, 61, from, 0.5), eightVoiceAmplitude, eightVoiceAmplitude * 0.02);
            EXPECT_NEAR (amplitudeOf (audio, 67, from, 0.5), eightVoiceAmplitude, eightVoiceAmplitude * 0.02);
            EXPECT_NEAR (amplitudeOf (audio, 72, from, 0.5), eightVoiceAmplitude, eightVoiceAmplitude * 0.02);
        }

        // 0.1 s after the final note-offs the quick release has ended on all eight voices.
        EXPECT_TRUE (isSilentFrom (audio, static_cast<int> (at (1.45)) + window (0.1)));
    }

    TEST_F (SoundTest, TheNinthNoteTakesVoiceZeroEvenWhenItHoldsTheNewestNote)
    {
        useSingleSine();
        useQuickRelease();
        plugin.prepare (rate, blockSize);

        MidiEventList events;

        for (int note = 60; note < 68; ++note)
            events.push_back (TimedMidiEvent::noteOn (0, note));

        events.push_back (TimedMidiEvent::noteOff (at (0.1), 60));  // frees voice 0
        events.push_back (TimedMidiEvent::noteOn (at (0.25), 70));  // the only free voice: 0
        events.push_back (TimedMidiEvent::noteOn (at (0.5), 71));   // ninth: voice 0 again, not the oldest note

        // 103 blocks, 52736 samples, long enough for the 0.55 s window to end at about 1.055 s.
        const auto audio = plugin.render (events, at (1.1));
        const auto eightVoiceAmplitude = singleVoiceAmplitude / std::sqrt (8.0);

        // The window from about 0.299 s to 0.449 s falls while note 70 sounds and before note 71
        // arrives at about 0.501 s. A shorter window gets the wider 5 % tolerance.
        EXPECT_NEAR (amplitudeOf (audio, 70, 0.3, 0.15), eightVoiceAmplitude, eightVoiceAmplitude * 0.05);
        // After the ninth note, note 70 is gone, so voice 0 was retaken.
        EXPECT_LT (amplitudeOf (audio, 70, 0.55, 0.5), eightVoiceAmplitude * 0.01);
        // Note 61, the oldest note still sounding, keeps its voice.
        EXPECT_NEAR (amplitudeOf (audio, 61, 0.55, 0.5), eightVoiceAmplitude, eightVoiceAmplitude * 0.02);
        EXPECT_NEAR (amplitudeOf (audio, 71, 0.55, 0.5), eightVoiceAmplitude, eightVoiceAmplitude * 0.02);
    }
}
