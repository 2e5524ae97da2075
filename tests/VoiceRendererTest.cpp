/*
 * Checks the voice engine's per-sample rendering against hand-worked numbers: the oscillator
 * shapes, the gain for the number of sounding voices, and how one render step moves a voice's
 * envelope clocks, oscillator and vibrato phases. Most tests take settings from singleSine and
 * start or release notes in a fresh VoiceArray with startNote and releaseNote. They then render
 * one sample at a time through the local renderVoices wrapper and read either the voice's own
 * fields or the summed stereo sample it returns.
 */
#include "engine/VoiceRenderer.h"
#include "engine/MidiHandling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // One audible sine oscillator at full level, centre pan, no envelopes
    // in the way: the voice sounds at full level from its first sample.
    VoiceSettings singleSine()
    {
        VoiceSettings s;
        // Oscillators 2 and 3 are at level 0, so the summed sample comes from oscillator 1 alone.
        // Waveform 0 is the sine shown in the OscillatorWave cases below.
        s.oscillators[0].level = 1.0f;
        s.oscillators[0].waveform = 0;
        s.oscillators[1].level = 0.0f;
        s.oscillators[2].level = 0.0f;
        s.amp.release = 0.5f;
        s.pitch.release = 0.5f;
        return s;
    }

    // One rendered sample: the left and right sums over the voices, and count, the number of
    // voices that contributed to it.
    struct OneSample
    {
        float left = 0.0f, right = 0.0f;
        int count = 0;
    };

    // Every voice advanced by one sample, the sum not yet normalised.
    OneSample renderVoices (VoiceArray& voices, const VoiceSettings& settings, float sampleRate)
    {
        VoiceStretch stretch;
        // The last argument renders a single sample, so only index 0 of the stretch is read back.
        // The plan is rebuilt from the settings and rate on every call.
        renderVoices (voices, planVoiceRendering (settings, sampleRate), stretch, 1);
        return { stretch.left[0], stretch.right[0], stretch.count[0] };
    }
}

TEST (OscillatorWave, ShapesOverOneCycle)
{
    struct Case
    {
        int waveform;
        float x;
        float expected;
    };
    // x runs over one cycle from 0 to 1. Waveform 0 is a sine, and 1 is a square that flips from
    // +1 to -1 at exactly 0.5. Waveform 2 rises from -1 at 0 through 0 at 0.5. Any other index,
    // negative ones included, gives the saw, which reads -0.5 at a quarter cycle.
    const Case cases[] {
        { 0, 0.0f, 0.0f },
        { 0, 0.25f, 1.0f },
        { 0, 0.75f, -1.0f },
        { 1, 0.0f, 1.0f },
        { 1, 0.4999f, 1.0f },
        { 1, 0.5f, -1.0f },
        { 1, 0.99f, -1.0f },
        { 2, 0.0f, -1.0f },
        { 2, 0.5f, 0.0f },
        { 2, 0.75f, 0.5f },
        { 7, 0.25f, -0.5f },
        { -3, 0.25f, -0.5f },  // any other index is a saw
    };

    for (const auto& c : cases)
        EXPECT_NEAR (oscillatorWave (c.waveform, c.x), c.expected, 1e-6f) << "wave " << c.waveform << " x " << c.x;
}

TEST (VoiceCountGain, ScalesByInverseSquareRootOfSoundingVoices)
{
    struct Case
    {
        int count;
        float expected;
    };
    // The expected gain is 0.34 divided by the square root of the count, with 0 treated like 1. So
    // 0.34/sqrt(2) = 0.2404163 and 0.34/sqrt(8) = 0.12020815.
    const Case cases[] { { 0, 0.34f }, { 1, 0.34f }, { 2, 0.2404163f }, { 8, 0.12020815f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (voiceCountGain (c.count), c.expected) << c.count;
}

TEST (RenderVoices, FirstSampleOfANoteAlreadyUsesAdvancedClocksAndPhases)
{
    VoiceArray voices;
    startNote (voices, 69);

    const auto sum = renderVoices (voices, singleSine(), 48000.0f);

    EXPECT_EQ (sum.count, 1);
    // The clocks move before the sample is computed. After one sample at 48 kHz, ampTime is one
    // sample period and the phase of note 69 (440 Hz) is 440/48000. So the output is the sine at
    // that phase, not sin(0) = 0, and with no delay or attack the level is already 1.
    EXPECT_FLOAT_EQ (voices[0].ampTime, 1.0f / 48000.0f);
    EXPECT_FLOAT_EQ (voices[0].oscPhase[0], 440.0f / 48000.0f);
    EXPECT_FLOAT_EQ (voices[0].ampLevel, 1.0f);
    EXPECT_NEAR (sum.left, std::sin (6.2831855f * 440.0f / 48000.0f), 1e-6f);
    EXPECT_FLOAT_EQ (sum.left, sum.right);
}

TEST (RenderVoices, PanSpreadsEachOscillatorBetweenTheChannels)
{
    struct Case
    {
        float pan;
        float left;
        float right;
    };
    // These are raw sums, not yet scaled by voiceCountGain. In each case the channels add to 2, so
    // pan shifts 0.45 of the level from one side to the other: pan -1 gives 1.45 left and 0.55
    // right.
    const Case cases[] { { -1.0f, 1.45f, 0.55f }, { 0.0f, 1.0f, 1.0f }, { 1.0f, 0.55f, 1.45f } };

    for (const auto& c : cases)
    {
        auto s = singleSine();
        s.oscillators[0].waveform = 1;  // square: +1 for the first half cycle
        s.oscillators[0].pan = c.pan;

        VoiceArray voices;
        startNote (voices, 60);
        const auto sum = renderVoices (voices, s, 44100.0f);

        EXPECT_FLOAT_EQ (sum.left, c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ (sum.right, c.right) << "pan " << c.pan;
    }
}

TEST (RenderVoices, PitchOffsetsAndPitchEnvelopeMoveTheFrequency)
{
    auto s = singleSine();
    s.oscillators[0].pitchOffset = 12.0f;  // an octave up
    s.pitchDepth = -24.0f;                 // full pitch envelope: two octaves down
    s.pitch.attack = 0.0f;                 // pitch level 1 from the first sample

    VoiceArray voices;
    startNote (voices, 69);
    renderVoices (voices, s, 48000.0f);

    EXPECT_FLOAT_EQ (voices[0].pitchLevel, 1.0f);
    // The +12 offset and the -24 envelope at level 1 net one octave down from 440 Hz, so after one
    // sample the phase is 220/48000.
    EXPECT_NEAR (voices[0].oscPhase[0], 220.0f / 48000.0f, 1e-7f);
}

TEST (RenderVoices, VibratoPhaseAdvancesOnlyWhileActiveAndSurvivesNoteOn)
{
    auto s = singleSine();
    s.oscillators[0].vibratoRate = 5.0f;
    s.oscillators[0].vibratoDepth = 1.0f;

    VoiceArray voices;
    startNote (voices, 60);
    for (int i = 0; i < 100; ++i)
        renderVoices (voices, s, 1000.0f);

    // 100 samples at 1 kHz is 0.1 s, and at 5 Hz that advances the vibrato by half a cycle, to
    // 0.5.
    EXPECT_NEAR (voices[0].vibratoPhase[0], 0.5f, 1e-5f);

    startNote (voices, 62);  // voice 0 is still active, so voice 1 takes it
    EXPECT_NEAR (voices[0].vibratoPhase[0], 0.5f, 1e-5f);

    // Freeing voice 0 by hand lets the next note-on take it again.
    voices[0].active = false;
    voices[0].gate = false;
    startNote (voices, 64);  // voice 0 is free again and restarts
    EXPECT_EQ (voices[0].noteNumber, 64);
    EXPECT_NEAR (voices[0].vibratoPhase[0], 0.5f, 1e-5f) << "a note-on keeps the vibrato phase";

    VoiceArray idle;
    renderVoices (idle, s, 1000.0f);
    EXPECT_EQ (idle[0].vibratoPhase[0], 0.0f) << "an inactive voice does not move";
}

TEST (RenderVoices, ReleasedVoiceFreesItselfButCountsInItsLastSample)
{
    auto s = singleSine();
    s.amp.delay = 0.01f;  // a released voice still in its delay is silent

    VoiceArray voices;
    startNote (voices, 60);
    releaseNote (voices, 60);

    const auto sum = renderVoices (voices, s, 48000.0f);
    // The voice is released while still silent in its delay, yet it counts in the very sample in
    // which it stops. The next render finds no voice at all.
    EXPECT_EQ (sum.count, 1);
    EXPECT_FALSE (voices[0].active);
    EXPECT_EQ (renderVoices (voices, s, 48000.0f).count, 0);
}

TEST (RenderVoices, ReleasedVoiceRunsItsEnvelopeToSilenceAndStops)
{
    auto s = singleSine();
    s.amp.hold = 0.01f;
    s.amp.decay = 0.01f;
    s.amp.sustainTime = 0.01f;
    s.amp.release = 0.01f;

    VoiceArray voices;
    startNote (voices, 60);
    releaseNote (voices, 60);

    // At 10 kHz each 0.01 s stage is 100 samples. The 100000-sample cap ends the loop if the voice
    // never frees itself.
    const float sampleRate = 10000.0f;
    int samples = 0;
    float lastLevel = 1.0f;
    while (voices[0].active && samples < 100000)
    {
        renderVoices (voices, s, sampleRate);
        // After release the level may only hold or fall, allowing 1e-6 for float rounding.
        EXPECT_LE (voices[0].ampLevel, lastLevel + 1e-6f);
        lastLevel = voices[0].ampLevel;
        ++samples;
    }

    // Hold, decay, sustain time and release: 0.04 s, give or take a sample.
    EXPECT_NEAR (samples, 400, 2);
    EXPECT_LT (voices[0].ampLevel, 0.00001f);
}

TEST (RenderVoices, PhasesStayWithinOneCycleDuringLongNotes)
{
    auto s = singleSine();
    s.oscillators[0].vibratoRate = 19.7f;
    s.oscillators[0].vibratoDepth = 3.0f;
    // Oscillator 2 copies oscillator 1 an octave up. Note 127 is the highest MIDI note, so both
    // phases run near their fastest rates.
    s.oscillators[1] = s.oscillators[0];
    s.oscillators[1].pitchOffset = 12.0f;

    VoiceArray voices;
    startNote (voices, 127);

    // Ten minutes at 8 kHz: a running float total would have lost the
    // fractional part long before.
    float lastPeak = 0.0f;
    for (int i = 0; i < 8000 * 600; ++i)
    {
        const auto sum = renderVoices (voices, s, 8000.0f);
        if (i >= 8000 * 599)
            lastPeak = std::max (lastPeak, std::abs (sum.left));

        // The phases are checked every 100000 samples to keep the loop quick. All three
        // oscillators' phases, oscillator 3 at level 0 included, must stay in [0, 1).
        if (i % 100000 == 0)
            for (size_t k = 0; k < 3; ++k)
            {
                ASSERT_GE (voices[0].oscPhase[k], 0.0f);
                ASSERT_LT (voices[0].oscPhase[k], 1.0f);
                ASSERT_GE (voices[0].vibratoPhase[k], 0.0f);
                ASSERT_LT (voices[0].vibratoPhase[k], 1.0f);
            }
    }

    // A centred sine at level 1 peaks at 1 per channel. A peak above 1 in the final second
    // therefore needs both oscillators still sounding.
    EXPECT_GT (lastPeak, 1.0f) << "the oscillators still sound after ten minutes";
}
