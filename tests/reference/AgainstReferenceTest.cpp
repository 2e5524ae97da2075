// The processor against the plain per-sample rendering (ReferenceEngine):
// the same parameters, the same MIDI and the same blocks must give the same
// sound, within 1e-5 a sample everywhere, and bit for bit where nothing but
// the order of the work has changed (no sine oscillator and no distortion:
// the only places where the fast path evaluates a function differently).

#include "ProcessorTestSupport.h"
#include "ReferenceEngine.h"

#include "engine/ZyrvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    // One scheduled event in a scenario. Its time is rounded to a sample at the scenario's rate.
    // Note events land at that sample within their block.
    struct Step
    {
        enum class Kind
        {
            noteOn,
            noteOff,
            set
        };

        double time = 0.0;  // seconds; takes effect at the start of the block holding it
        Kind kind = Kind::noteOn;
        int note = 0;
        // Points at a string literal in the scenario lists, which lasts for the whole run.
        const char* id = nullptr;
        float value = 0.0f;

        static Step on (double t, int note) { return { t, Kind::noteOn, note, nullptr, 0.0f }; }
        static Step off (double t, int note) { return { t, Kind::noteOff, note, nullptr, 0.0f }; }
        // Takes a plain value, in the parameter's own units, which is passed on to setPlain.
        static Step set (double t, const char* id, float plain) { return { t, Kind::set, 0, id, plain }; }
    };

    using Settings = std::vector<std::pair<const char*, float>>;

    // The settings are applied before the first block; the steps follow as the blocks reach them.
    struct Scenario
    {
        std::string name;
        double sampleRate = 48000.0;
        int blockSize = 512;
        double seconds = 2.0;
        Settings settings;
        std::vector<Step> steps;
    };

    // Lets googletest print a scenario by its name.
    std::ostream& operator<< (std::ostream& os, const Scenario& s) { return os << s.name; }

    // All the notes go on at `start` and off at `start + length`.
    std::vector<Step> chord (double start, double length, std::initializer_list<int> notes)
    {
        std::vector<Step> steps;
        for (int n : notes)
            steps.push_back (Step::on (start, n));
        for (int n : notes)
            steps.push_back (Step::off (start + length, n));
        return steps;
    }

    // Steps, or settings, one list after the other.
    template <typename Item>
    std::vector<Item> operator+ (std::vector<Item> a, const std::vector<Item>& b)
    {
        // `a` is taken by value, so the sum is a new list and neither operand changes.
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // A short phrase of overlapping notes with releases.
    std::vector<Step> phrase()
    {
        // Notes 48 and 52 go off at 0.6 and on again at 0.7. The phrase is over by 1.5 s.
        return chord (0.0, 0.6, { 48, 52, 55 }) + chord (0.1, 0.3, { 72 }) + chord (0.5, 0.4, { 74 })
             + chord (0.7, 0.8, { 45, 48, 52 }) + chord (0.9, 0.2, { 76 });
    }

    // Short envelope tails, so the phrase's voices end within it.
    const Settings shortTails { { "ampsustain", 0.15f }, { "amprelease", 0.3f }, { "amphold", 0.05f } };

    // rendersExactly counts waveform 0 as a sine, so every oscillator is moved off it.
    const Settings noSine { { "o1wave", 1.0f }, { "o2wave", 2.0f }, { "o3wave", 1.0f } };
    const Settings distortionOff { { "diston", 0.0f } };

    std::vector<Scenario> scenarios()
    {
        std::vector<Scenario> list;

        list.push_back ({ "defaults, a phrase", 48000.0, 512, 3.0, {}, phrase() });
        list.push_back ({ "defaults, eight held voices", 48000.0, 512, 2.0, {}, chord (0.0, 10.0, { 48, 51, 54, 57, 60, 63, 66, 69 }) });

        // Waveforms 0, 1 and 2 on all three oscillators at once.
        for (int wave = 0; wave < 3; ++wave)
            list.push_back ({ "every oscillator on waveform " + std::to_string (wave), 48000.0, 512, 2.0,
                              Settings { { "o1wave", (float) wave }, { "o2wave", (float) wave }, { "o3wave", (float) wave } } + shortTails,
                              phrase() });

        list.push_back ({ "vibrato on every oscillator", 48000.0, 512, 2.5,
                          Settings { { "o1rate", 5.0f }, { "o1depth", 0.5f }, { "o2rate", 6.3f }, { "o2depth", 1.0f }, { "o3rate", 7.1f }, { "o3depth", 2.0f } } + shortTails,
                          phrase() + chord (1.6, 0.5, { 60, 64, 67, 71, 74, 77, 81, 84 }) });

        // The amp envelope's attack and release get the tension and its decay gets the opposite
        // sign. The pitch envelope gets the opposite signs again.
        for (auto [label, tension] : { std::pair { "steep", 0.9f }, std::pair { "slow", -0.9f }, std::pair { "mild", 0.37f } })
            list.push_back ({ std::string ("curved envelopes, ") + label, 48000.0, 512, 3.0,
                              Settings {
                                  { "ampattack", 0.2f },
                                  { "ampdecay", 0.3f },
                                  { "ampsustain", 0.2f },
                                  { "amprelease", 0.4f },
                                  { "amphold", 0.1f },
                                  { "ampdelay", 0.05f },
                                  { "amptensionA", tension },
                                  { "amptensionD", -tension },
                                  { "amptensionR", tension },
                                  { "pitchtensionA", -tension },
                                  { "pitchtensionD", tension },
                                  { "pitchtensionR", -tension },
                              },
                              phrase() });

        // The depth jumps from -24 to +24 at 1.2 s, while the second chord is sounding.
        list.push_back ({ "pitch envelope sweeping both ways", 48000.0, 512, 3.0,
                          Settings { { "pitchdepth", -24.0f }, { "pitchattack", 0.3f }, { "pitchdecay", 0.4f }, { "pitchrelease", 0.5f }, { "pitchdelay", 0.02f } } + shortTails,
                          phrase() + std::vector<Step> { Step::set (1.2, "pitchdepth", 24.0f) } });

        {
            std::vector<Step> steps;
            // The notes start 0.07 s apart and each is held 0.9 s, so at 0.84 s all thirteen notes
            // started so far are held, more than eight.
            for (int i = 0; i < 14; ++i)
                steps = steps + chord (0.07 * i, 0.9, { 40 + 3 * i });
            list.push_back ({ "stealing beyond eight voices", 48000.0, 512, 2.0, {}, steps });
        }

        // Each bit switches one stage: bit 0 distortion, 1 delay, 2 filter, 3 reverb. For example,
        // 5 turns on distortion and the filter. The counts 0 to 15 cover every combination.
        for (int switches = 0; switches < 16; ++switches)
            list.push_back ({ "effect switches " + std::to_string (switches), 48000.0, 512, 1.5,
                              Settings {
                                  { "diston", (float) (switches & 1) },
                                  { "delayon", (float) ((switches >> 1) & 1) },
                                  { "filteron", (float) ((switches >> 2) & 1) },
                                  { "revon", (float) ((switches >> 3) & 1) },
                              }
                                  + shortTails,
                              phrase() });

        // Smaller blocks, so the moved settings land at a finer step.
        list.push_back ({ "effects switched and moved while playing", 48000.0, 256, 3.0, shortTails,
                          phrase() + std::vector<Step> {
                              Step::set (0.3, "diston", 0.0f),
                              Step::set (0.5, "revon", 0.0f),
                              Step::set (0.6, "delaytime", 0.05f),
                              Step::set (0.8, "cutoff", 0.1f),
                              Step::set (1.0, "diston", 1.0f),
                              Step::set (1.1, "filteron", 0.0f),
                              Step::set (1.3, "revon", 1.0f),
                              Step::set (1.4, "lpf", 900.0f),
                              Step::set (1.5, "hpf", 320.0f),
                              Step::set (1.6, "res", 0.95f),
                              Step::set (1.7, "filteron", 1.0f),
                              Step::set (1.9, "delayon", 0.0f),
                              Step::set (2.2, "delayon", 1.0f),
                              Step::set (2.4, "drive", 0.0f),
                              Step::set (2.5, "cab", 0.3f),
                              Step::set (2.6, "feedback", 0.85f),
                          } });

        for (double rate : { 44100.0, 96000.0, 192000.0, 8000.0 })
            list.push_back ({ "a phrase at " + std::to_string ((int) rate) + " Hz", rate, 512, 2.0, shortTails, phrase() });

        // One-sample blocks, a length that is not a power of two, and one large block.
        for (int block : { 1, 33, 4096 })
            list.push_back ({ "a phrase in blocks of " + std::to_string (block), 48000.0, block, 2.0, shortTails, phrase() });

        // 60 s at 192 kHz is 11.52 million samples of one note, with vibrato running the whole
        // time.
        list.push_back ({ "a note held for a minute at 192 kHz with vibrato", 192000.0, 512, 60.0,
                          Settings { { "o1rate", 4.0f }, { "o1depth", 0.3f } }, chord (0.0, 59.0, { 57 }) });

        // The first notes end at 0.5 s, leaving more than 40 s of nothing before the note at 42 s.
        list.push_back ({ "idle long enough to go quiet, then a note", 48000.0, 512, 45.0, {}, chord (0.0, 0.5, { 60, 64 }) + chord (42.0, 1.0, { 67 }) });

        // Without a sine oscillator or the distortion only the order of the
        // work may differ, so the sound must be the same bit for bit.
        list.push_back ({ "exact: no sine, no distortion, a phrase", 48000.0, 512, 3.0, noSine + distortionOff + shortTails, phrase() });
        list.push_back ({ "exact: vibrato and curved envelopes", 44100.0, 128, 2.0,
                          noSine + distortionOff + shortTails
                              + Settings {
                                  { "o1rate", 5.0f },
                                  { "o1depth", 0.5f },
                                  { "o3rate", 7.0f },
                                  { "o3depth", 3.0f },
                                  { "amptensionA", 0.5f },
                                  { "amptensionD", -0.5f },
                                  { "amptensionR", 0.9f },
                                  { "ampattack", 0.1f },
                                  { "ampdecay", 0.2f },
                              },
                          phrase() });
        // Ten notes at once exceed eight voices, rendered in 96000 blocks of one sample.
        list.push_back ({ "exact: stealing and one-sample blocks", 96000.0, 1, 1.0, noSine + distortionOff,
                          chord (0.0, 0.5, { 40, 43, 46, 49, 52, 55, 58, 61, 64, 67 }) });

        return list;
    }

    // Starts from waveforms {0, 0, 1} with the distortion on and applies the settings in order, so
    // the last value given wins. For example, noSine + distortionOff gives {1, 2, 1} and no
    // distortion, which means an exact scenario.
    bool rendersExactly (const Scenario& s)
    {
        bool sine = false, distortion = true;
        juce::String waves[3] = { "o1wave", "o2wave", "o3wave" };
        float wave[3] = { 0.0f, 0.0f, 1.0f };

        for (const auto& [id, value] : s.settings)
        {
            for (int k = 0; k < 3; ++k)
                if (waves[k] == id)
                    wave[k] = value;

            if (juce::String ("diston") == id)
                distortion = value > 0.5f;
        }

        // The waveform is truncated to an integer, and 0 counts as a sine.
        for (float w : wave)
            sine = sine || (int) w == 0;

        return ! sine && ! distortion;
    }

    class AgainstReference : public testing::TestWithParam<Scenario>
    {
    };

    // The processor and the reference engine side by side, fed the same
    // parameters, MIDI and blocks, remembering how far apart they came out.
    struct SideBySide
    {
        // Both engines are prepared at the same rate and block size.
        SideBySide (double rate, int block) : sampleRate (rate), blockSize (block)
        {
            processor.prepareToPlay (sampleRate, blockSize);
            plain.prepare (sampleRate, blockSize);
        }

        void set (const char* id, float value)
        {
            // A fatal assertion here returns only from set. Only the processor's state is set; the
            // reference reads it from the processor's parameter store on each block.
            ASSERT_NE (processor.apvts.getParameter (id), nullptr) << id;
            setPlain (processor, id, value);
        }

        // One block; false when the processor gave a sample that is not finite.
        bool render (juce::MidiBuffer midi = {})
        {
            processor.processBlock (fast, midi);
            // The reference is handed the same MIDI and the processor's parameter store, so both
            // render from identical inputs.
            plain.process (slow, midi, processor.apvts);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    const float a = fast.getSample (ch, i), b = slow.getSample (ch, i);
                    // Only the processor's output is checked for finiteness; the reference's
                    // output counts only through the difference.
                    if (! std::isfinite (a))
                        return false;

                    if (std::abs (a - b) > largestDifference)
                    {
                        largestDifference = std::abs (a - b);
                        // This records the absolute sample position, counting every block rendered
                        // so far.
                        whereLargest = renderedSamples + i;
                    }
                }

            renderedSamples += blockSize;
            return true;
        }

        bool renderSeconds (double seconds)
        {
            // Whole blocks are rendered until the count reaches the target. For example, 0.5 s at
            // 44100 Hz (22050 samples) takes 44 blocks of 512, which is 22528 samples.
            for (auto end = renderedSamples + (juce::int64) (seconds * sampleRate); renderedSamples < end;)
                if (! render())
                    return false;
            return true;
        }

        double sampleRate;
        int blockSize;
        ZyrvaneAudioProcessor processor;
        reference::ReferenceEngine plain;
        // These buffers take their size from blockSize, which is declared, and so initialised,
        // before them.
        juce::AudioBuffer<float> fast { 2, blockSize }, slow { 2, blockSize };
        float largestDifference = 0.0f;
        juce::int64 whereLargest = 0, renderedSamples = 0;
    };
}

TEST_P (AgainstReference, SoundsTheSame)
{
    const auto& s = GetParam();
    SideBySide both (s.sampleRate, s.blockSize);

    for (const auto& [id, value] : s.settings)
        both.set (id, value);

    // The loop renders whole blocks, so the last block may run past this total.
    const auto totalSamples = (juce::int64) std::llround (s.seconds * s.sampleRate);
    size_t nextStep = 0;
    auto steps = s.steps;
    // A stable sort keeps steps that share a time in their list order, so same-time settings apply
    // and notes enter in the order written.
    std::stable_sort (steps.begin(), steps.end(), [] (const Step& a, const Step& b) { return a.time < b.time; });

    for (juce::int64 start = 0; start < totalSamples; start += s.blockSize)
    {
        const auto blockEnd = start + s.blockSize;
        juce::MidiBuffer midi;

        // A step belongs to the first block whose end lies beyond its rounded sample. For example,
        // 0.1 s at 48 kHz is sample 4800, which falls in the block starting at 4608, at position
        // 192.
        for (; nextStep < steps.size() && std::llround (steps[nextStep].time * s.sampleRate) < blockEnd; ++nextStep)
        {
            const auto& step = steps[nextStep];
            // The clamp keeps the position inside the block.
            const int position = (int) juce::jlimit<juce::int64> (0, s.blockSize - 1, std::llround (step.time * s.sampleRate) - start);

            if (step.kind == Step::Kind::set)
                both.set (step.id, step.value);
            else if (step.kind == Step::Kind::noteOn)
                midi.addEvent (juce::MidiMessage::noteOn (1, step.note, (juce::uint8) 100), position);
            else
                midi.addEvent (juce::MidiMessage::noteOff (1, step.note), position);
        }

        ASSERT_TRUE (both.render (midi)) << "a sample that is not finite in the block at " << start;
    }

    // An exact scenario must match bit for bit; every other scenario may differ by up to 1e-5 a
    // sample.
    if (rendersExactly (s))
        EXPECT_EQ (both.largestDifference, 0.0f) << "first at sample " << both.whereLargest;
    else
        EXPECT_LE (both.largestDifference, 1e-5f) << "at sample " << both.whereLargest;

    RecordProperty ("largest_difference", juce::String (both.largestDifference, 3, true).toStdString());
}

// An instance left alone falls silent, after which its blocks skip their
// work; it must sound as a plain rendering does all the while, and when the
// next note or setting that makes sound arrives.
TEST (Resting, AnInstanceLeftAloneRestsAndComesBackOnTheNextNote)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        SideBySide both (rate, 512);
        // Three notes held for half a second and then released.
        ASSERT_TRUE (both.render (notes (true, { 48, 55, 60 })));
        ASSERT_TRUE (both.renderSeconds (0.5));
        ASSERT_TRUE (both.render (notes (false, { 48, 55, 60 })));
        EXPECT_FALSE (both.processor.isResting());

        // The echoes and the reverb take a while to die away.
        double waited = 0.0;
        // Waits up to 90 s, in half-second steps, for the echo and reverb tails to die away.
        for (; waited < 90.0 && ! both.processor.isResting(); waited += 0.5)
            ASSERT_TRUE (both.renderSeconds (0.5));

        ASSERT_TRUE (both.processor.isResting()) << "still not resting after " << waited << " s";
        RecordProperty ("seconds_until_resting", juce::String (waited).toStdString());
        // Two more seconds rendered while resting; these are compared with the reference like any
        // other samples.
        ASSERT_TRUE (both.renderSeconds (2.0));

        // Settings that cannot make sound from silence move while it rests.
        both.set ("master", 1.0f);
        ASSERT_TRUE (both.render());
        EXPECT_FALSE (both.processor.isResting()) << "a changed setting is rendered";
        both.set ("revwet", 0.2f);
        ASSERT_TRUE (both.renderSeconds (1.0));

        // The next note sounds from its own block on.
        ASSERT_TRUE (both.render (notes (true, { 67 })));
        EXPECT_FALSE (both.processor.isResting());
        // The peak over the whole of the note's first block, on the left channel.
        EXPECT_GT (both.fast.getMagnitude (0, 512), 0.01f);
        ASSERT_TRUE (both.renderSeconds (1.0));

        // The difference is taken over the entire run: playing, resting and waking.
        EXPECT_LE (both.largestDifference, 1e-5f) << rate << " Hz, at sample " << both.whereLargest;
    }
}

TEST (Resting, AStageSwitchedOffKeepsItsSoundForWhenItIsSwitchedOnAgain)
{
    // A loud chord, then the reverb and the filter pass switched off with
    // their tails in them: once everything else has died away the instance
    // rests, and switching them on again brings the tails back, as it does
    // without resting.
    SideBySide both (48000.0, 256);
    // Lower feedback shortens the echoes, so the instance can rest sooner.
    both.set ("feedback", 0.2f);
    both.set ("master", 1.0f);
    ASSERT_TRUE (both.render (notes (true, { 40, 47, 52, 59 })));
    ASSERT_TRUE (both.renderSeconds (0.3));
    ASSERT_TRUE (both.render (notes (false, { 40, 47, 52, 59 })));
    ASSERT_TRUE (both.renderSeconds (0.1));
    // Switched off 0.1 s after the release, while both stages still hold their tails.
    both.set ("revon", 0.0f);
    both.set ("filteron", 0.0f);

    for (double waited = 0.0; waited < 90.0 && ! both.processor.isResting(); waited += 0.5)
        ASSERT_TRUE (both.renderSeconds (0.5));

    ASSERT_TRUE (both.processor.isResting());

    both.set ("revon", 1.0f);
    ASSERT_TRUE (both.render());
    // The first block after the switch must already carry the stored reverb tail.
    EXPECT_GT (both.fast.getMagnitude (0, 256), 1e-3f) << "the reverb's tail sounds again";
    both.set ("filteron", 1.0f);
    ASSERT_TRUE (both.renderSeconds (2.0));

    EXPECT_LE (both.largestDifference, 1e-5f) << "at sample " << both.whereLargest;
}

INSTANTIATE_TEST_SUITE_P (Scenarios, AgainstReference, testing::ValuesIn (scenarios()),
                          [] (const testing::TestParamInfo<Scenario>& info) {
                              // Test names may hold only letters, digits and underscores. For
                              // example, "defaults, a phrase" becomes "defaults_a_phrase".
                              auto name = juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });
