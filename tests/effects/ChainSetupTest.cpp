/*
 * Checks how each block's setup copies parameters into the processor's filters and delay lines:
 * the cutoffs and resonances of all twelve filters, the delay length converted to samples and held
 * at the lines' capacity, and every cutoff kept below half the sample rate. A render of zero
 * samples is enough to run that setup, so most cases inspect state without producing audio.
 */
#include "ChainHarness.h"

#include "engine/ChainSetup.h"

#include <gtest/gtest.h>

namespace
{
    // Every filter the setup tunes, in left/right pairs; the Nyquist test loops over all of them.
    std::vector<EffectFilter*> allFilters (ZyrvaneAudioProcessor& p)
    {
        return { &p.lowPassLeft, &p.lowPassRight, &p.highPassLeft, &p.highPassRight,
                 &p.cabBandLeft, &p.cabBandRight, &p.cabLowLeft, &p.cabLowRight,
                 &p.cabHighLeft, &p.cabHighRight, &p.delayToneLeft, &p.delayToneRight };
    }
}

TEST (ChainSetup, BlockSetsCutoffsResonancesAndDelayFromParameters)
{
    ChainHarness h (44100.0);
    h.set ("lpf", 500.0f);
    h.set ("hpf", 1000.0f);
    h.set ("res", 0.3f);
    h.set ("delaytime", 0.5f);
    h.set ("cutoff", 0.25f);
    h.render (0);  // a block without samples still sets everything up

    auto& p = h.processor;
    const float rootHalf = 0.70710677f;
    struct Expected
    {
        EffectFilter& filter;
        float cutoff, resonance;
    };
    // Only the low-pass takes the res parameter; the high-pass, cabinet and echo-tone filters keep
    // fixed resonances, and the cabinet cutoffs stay at 175, 780 and 1850 Hz.
    const Expected expected[] {
        { p.lowPassLeft, 500.0f, 0.3f },
        { p.lowPassRight, 500.0f, 0.3f },
        { p.highPassLeft, 1000.0f, rootHalf },
        { p.highPassRight, 1000.0f, rootHalf },
        { p.cabBandLeft, 780.0f, 0.72f },
        { p.cabBandRight, 780.0f, 0.72f },
        { p.cabLowLeft, 175.0f, rootHalf },
        { p.cabLowRight, 175.0f, rootHalf },
        { p.cabHighLeft, 1850.0f, rootHalf },
        { p.cabHighRight, 1850.0f, rootHalf },
        { p.delayToneLeft, 15050.0f, rootHalf },
        { p.delayToneRight, 15050.0f, rootHalf },
    };

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        EXPECT_FLOAT_EQ (expected[i].filter.getCutoffFrequency(), expected[i].cutoff) << "filter " << i;
        EXPECT_FLOAT_EQ (expected[i].filter.getResonance(), expected[i].resonance) << "filter " << i;
    }

    // 0.5 s at 44100 Hz is 22050 samples.
    EXPECT_FLOAT_EQ (p.delayLineLeft.getDelay(), 22050.0f);
    EXPECT_FLOAT_EQ (p.delayLineRight.getDelay(), 22050.0f);
}

TEST (ChainSetup, DelayLengthFollowsTheRateAndIsHeldAtTheLinesCapacity)
{
    struct Case
    {
        double rate;
        float seconds, samples;
    };
    // Seconds times rate: 0.02 × 44100 = 882 and 0.8 × 96000 = 76800; at 192 kHz, 0.8 s would be
    // 153600 samples, so the hold is fixed in samples at 96000, which is 0.5 s there but 1 s at 96
    // kHz.
    const Case cases[] {
        { 44100.0, 0.02f, 882.0f },
        { 44100.0, 0.8f, 35280.0f },
        { 96000.0, 0.8f, 76800.0f },
        { 192000.0, 0.8f, 96000.0f },  // 0.5 s: the lines hold no more
    };

    for (const auto& c : cases)
    {
        ChainHarness h (c.rate);
        h.set ("delaytime", c.seconds);
        h.render (0);
        EXPECT_FLOAT_EQ (h.processor.delayLineLeft.getDelay(), c.samples) << c.rate << " Hz";
        EXPECT_FLOAT_EQ (h.processor.delayLineRight.getDelay(), c.samples) << c.rate << " Hz";
    }
}

TEST (ChainSetup, EchoArrivesOneDelayLengthLaterAtTheHeldLength)
{
    // 0.8 s at 192 kHz sounds after 96000 samples, not 153600.
    ChainHarness h (192000.0, 4096);
    // Delay alone, with no feedback and the envelope at zero, so the note's dry sound ends long
    // before its single echo.
    h.setSwitches (false, true, false, false);
    h.set ("delaytime", 0.8f);
    h.set ("feedback", 0.0f);
    h.set ("cutoff", 0.0f);
    h.set ("ampsustain", 0.0f);
    h.set ("amphold", 0.0f);
    h.set ("amprelease", 0.0f);

    h.renderWithNotes (512, { 60 });
    h.renderWithNoteOffs (4096, { 60 });  // the note is long gone by the echo
    int firstEcho = -1;

    // start is the absolute index of each block's first sample, after the 512 + 4096 already
    // rendered; scanning stops at the first left sample above 1e-6.
    for (int start = 512 + 4096; start < 110000 && firstEcho < 0; start += 4096)
    {
        const auto block = h.render (4096);
        for (int i = 0; i < block.getNumSamples() && firstEcho < 0; ++i)
            if (std::abs (block.getSample (0, i)) > 1.0e-6f)
                firstEcho = start + i;
    }

    EXPECT_EQ (firstEcho, 96000);
}

TEST (ChainSetup, EveryCutoffStaysBelowHalfTheSampleRate)
{
    for (double rate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        ChainHarness h (rate);
        h.set ("cutoff", 0.0f);  // echo tone at its brightest, 20 kHz
        // At 8000 Hz, a 4000 Hz high-pass would sit exactly on Nyquist and must be pulled below
        // it.
        h.set ("hpf", 4000.0f);
        h.set ("lpf", 1000.0f);
        h.render (0);

        for (auto* f : allFilters (h.processor))
            EXPECT_LT (f->getCutoffFrequency(), rate / 2) << rate << " Hz";
    }

    // 0.49 × 22050 = 10804.5, below the 20 kHz asked for; at 48 kHz the limit is 23520, so 20000
    // passes unchanged.
    EXPECT_FLOAT_EQ (limitCutoff (20000.0f, 22050.0f), 0.49f * 22050.0f);
    EXPECT_FLOAT_EQ (limitCutoff (20000.0f, 48000.0f), 20000.0f);
}
