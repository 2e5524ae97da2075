#include "ChainHarness.h"

#include "engine/MidiHandling.h"
#include "engine/ParameterSnapshot.h"
#include "engine/VoiceRenderer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
    // Two harnesses fed the same notes and settings stay sample-identical,
    // so one can serve as the other's reference.
    void expectSameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
        for (int c = 0; c < a.getNumChannels(); ++c)
            ASSERT_EQ (channelOf (a, c), channelOf (b, c)) << "channel " << c;
    }

    bool isSilent (const juce::AudioBuffer<float>& buffer) { return peakOf (buffer) == 0.0f; }

    // A note that dies away within 0.05 s of its note-off.
    void useShortNotes (ChainHarness& h)
    {
        h.set ("amphold", 0.0f);
        h.set ("ampsustain", 0.0f);
        h.set ("amprelease", 0.05f);
    }
}

TEST (EffectsChain, WithEveryStageOffTheOutputIsTheVoicesTimesMaster)
{
    ChainHarness h;
    h.setSwitches (false, false, false, false);
    h.set ("master", 0.5f);

    // The same voices rendered on their own.
    VoiceArray voices;
    const auto settings = readVoiceSettings (findVoiceSources (h.processor.apvts));
    startNote (voices, 60);
    startNote (voices, 67);

    const auto out = h.renderWithNotes (700, { 60, 67 });
    const float master = h.get ("master");

    // Sample by sample here, in stretches in the processor: the same numbers.
    const auto plan = planVoiceRendering (settings, 48000.0f);
    VoiceStretch one;

    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        renderVoices (voices, plan, one, 1);
        normaliseVoiceSum (one, 1);
        ASSERT_EQ (out.getSample (0, i), one.left[0] * master) << "sample " << i;
        ASSERT_EQ (out.getSample (1, i), one.right[0] * master) << "sample " << i;
    }
}

TEST (EffectsChain, MasterActsBeforeTheFilterPassAndTheReverb)
{
    // Sound goes into every stage, then master drops to 0: what still comes
    // out can only come from the stages behind master.
    struct Case
    {
        bool filter, reverb, expectSound;
    };
    const Case cases[] { { false, false, false }, { true, false, true }, { false, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "filter " << c.filter << " reverb " << c.reverb);
        ChainHarness h;
        h.setSwitches (true, true, c.filter, c.reverb);
        h.renderWithNotes (4096, { 48, 55, 60 });

        h.set ("master", 0.0f);
        const auto after = h.render (512);
        EXPECT_EQ (! isSilent (after), c.expectSound);
        EXPECT_TRUE (allFinite (after));
    }
}

TEST (EffectsChain, DelayRecordsWhileSwitchedOffAndEchoesAtOnceWhenOn)
{
    // `always` mixes the echoes in from the start; `late` only from block 8,
    // after the first echoes are due. Filter pass and reverb are off so the
    // two can only differ by the delay's mix.
    ChainHarness always, late;
    for (auto* h : { &always, &late })
    {
        h->setSwitches (true, true, false, false);
        h->set ("delaytime", 0.05f);  // 2400 samples
        useShortNotes (*h);
    }
    late.set ("delayon", 0.0f);

    always.renderWithNotes (512, { 57 });
    late.renderWithNotes (512, { 57 });
    always.renderWithNoteOffs (512, { 57 });
    late.renderWithNoteOffs (512, { 57 });

    bool differedWhileOff = false;
    for (int block = 2; block < 8; ++block)
        differedWhileOff |= channelOf (always.render (512), 0) != channelOf (late.render (512), 0);
    EXPECT_TRUE (differedWhileOff);

    late.set ("delayon", 1.0f);
    const auto expected = always.render (512);
    const auto echoes = late.render (512);
    EXPECT_FALSE (isSilent (echoes));
    expectSameAudio (echoes, expected);
}

TEST (EffectsChain, ReverbTailStopsAtOnceAndResumesWhereItStopped)
{
    // Both play a chord into the reverb, then master goes to 0 so only the
    // tail sounds. `paused` switches the reverb off for three blocks; when it
    // comes back its tail continues exactly where `steady`'s was.
    ChainHarness steady, paused;
    for (auto* h : { &steady, &paused })
    {
        h->setSwitches (true, true, false, true);
        h->renderWithNotes (2048, { 48, 52, 55 });
        h->set ("master", 0.0f);
        h->render (512);
    }

    paused.set ("revon", 0.0f);
    for (int block = 0; block < 3; ++block)
        EXPECT_TRUE (isSilent (paused.render (512)));

    paused.set ("revon", 1.0f);
    const auto resumed = paused.render (512);
    const auto expected = steady.render (512);
    EXPECT_FALSE (isSilent (resumed));
    expectSameAudio (resumed, expected);
}

TEST (EffectsChain, OneChannelBufferGetsTheLeftSide)
{
    // Without the reverb a mono buffer carries exactly the left channel of
    // the stereo render; with it the reverb runs in mono.
    for (bool reverb : { false, true })
    {
        SCOPED_TRACE (testing::Message() << "reverb " << reverb);
        ChainHarness stereo, mono;
        stereo.set ("revon", reverb ? 1.0f : 0.0f);
        mono.set ("revon", reverb ? 1.0f : 0.0f);

        const auto s = stereo.renderWithNotes (1024, { 50, 62 }, 2);
        const auto m = mono.renderWithNotes (1024, { 50, 62 }, 1);

        ASSERT_EQ (m.getNumChannels(), 1);
        EXPECT_TRUE (allFinite (m));
        EXPECT_FALSE (isSilent (m));
        if (! reverb)
        {
            EXPECT_EQ (channelOf (m, 0), channelOf (s, 0));
        }
    }

    ChainHarness none;
    EXPECT_NO_FATAL_FAILURE (none.renderWithNotes (256, { 60 }, 0));
}

TEST (EffectsChain, BlockSizesDoNotChangeTheSound)
{
    // Settings are constant, so splitting the same render into blocks of 0,
    // 1 and odd sizes must give the very same samples as one long block.
    const int sizes[] { 0, 1, 7, 0, 1, 333, 3, 1021, 0, 255, 1, 419 };
    const int total = std::accumulate (std::begin (sizes), std::end (sizes), 0);

    ChainHarness whole, pieces;
    const auto reference = whole.renderWithNotes (total, { 45, 57, 64 });

    juce::AudioBuffer<float> joined (2, total);
    int position = 0;
    bool first = true;
    for (int size : sizes)
    {
        const auto block = first ? pieces.renderWithNotes (size, { 45, 57, 64 }) : pieces.render (size);
        first = false;
        for (int c = 0; c < 2; ++c)
            joined.copyFrom (c, position, block, c, 0, size);
        position += size;
    }

    ASSERT_EQ (position, total);
    expectSameAudio (joined, reference);
}
