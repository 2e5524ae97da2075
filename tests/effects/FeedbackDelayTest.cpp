/*
 * Tests the stereo feedback delay by comparing processFeedbackDelay with a plain per-sample
 * reference. The reference keeps its own history vector and its own lowpass tone filter. DelayBank
 * owns two delay lines and two tone filters prepared at 48 kHz, and hands them to the delay as a
 * FeedbackDelayPath. Each test builds one bank and one path and drives the delay through the path,
 * either in blocks or one sample at a time. Between them the tests cover uneven block splits,
 * recording while the mix is off, the decay of each repeat, and the tone and length mappings.
 */
#include "ChainHarness.h"

#include "engine/FeedbackDelay.h"

#include <gtest/gtest.h>

namespace
{
    using Type = juce::dsp::StateVariableTPTFilterType;
    constexpr double rate = 48000.0;

    struct DelayBank
    {
        EffectDelayLine lineLeft { maximumDelaySamples }, lineRight { maximumDelaySamples };
        EffectFilter toneLeft, toneRight;

        DelayBank (float delaySamples, float toneCutoff)
        {
            // Each line carries one channel, with blocks of up to 512 samples; the longest stretch
            // the first test sends is 118.
            const juce::dsp::ProcessSpec spec { rate, 512, 1 };
            lineLeft.prepare (spec);
            lineRight.prepare (spec);
            lineLeft.setDelay (delaySamples);
            lineRight.setDelay (delaySamples);
            toneLeft = makeFilter (Type::lowpass, rate, toneCutoff);
            toneRight = makeFilter (Type::lowpass, rate, toneCutoff);
        }

        FeedbackDelayPath view() { return { lineLeft, lineRight, toneLeft, toneRight }; }
    };

    // One side of the delay written out with a plain history: what was
    // written `delay` samples ago comes back through the tone filter, is fed
    // back scaled by `feedback`, and is mixed in when `mixOn(i)` says so.
    template <typename MixOn>
    std::vector<float> referenceDelay (const std::vector<float>& input, int delay, float feedback,
                                       float mix, float toneCutoff, MixOn mixOn)
    {
        // A fresh filter with the bank's settings, so the reference and the delay under test start
        // from the same filter state.
        auto tone = makeFilter (Type::lowpass, rate, toneCutoff);
        std::vector<float> written (input.size(), 0.0f), output (input.size());

        for (size_t i = 0; i < input.size(); ++i)
        {
            // Before `delay` samples have been written, the history reads zero, as an empty line
            // would.
            const float delayed = i >= (size_t) delay ? written[i - (size_t) delay] : 0.0f;
            // The echo is filtered before it is both fed back and mixed, so a repeat that has gone
            // round k times has passed the tone filter k times.
            const float echo = tone.processSample (0, delayed);
            // The input is written whatever `mixOn` says, so the line keeps recording while the
            // echo goes unheard.
            written[i] = echo * feedback + input[i];
            output[i] = mixOn (i) ? input[i] + mix * echo : input[i];
        }

        return output;
    }

    // Values fall in [-0.5, 0.5), from a fixed seed, so each run feeds the same signal.
    std::vector<float> noise (int seed, size_t length)
    {
        juce::Random random (seed);
        std::vector<float> v (length);
        for (auto& x : v)
            x = random.nextFloat() - 0.5f;
        return v;
    }
}

namespace
{
    // Runs one sample in place through the block function, with a count of 1.
    StereoSample delayOneSample (StereoSample in, float feedback, float mix, bool mixOn, FeedbackDelayPath& path)
    {
        processFeedbackDelay (&in.left, &in.right, 1, feedback, mix, mixOn, path);
        return in;
    }
}

TEST (FeedbackDelay, EchoesAndFeedbackMatchAReferenceOnEachSide)
{
    constexpr int delay = 37;
    constexpr float feedback = 0.6f, mix = 0.734f, tone = 4000.0f;
    const auto inL = noise (1, 600), inR = noise (2, 600);

    DelayBank bank (delay, tone);
    auto path = bank.view();
    const auto always = [] (size_t) { return true; };
    const auto expectedL = referenceDelay (inL, delay, feedback, mix, tone, always);
    const auto expectedR = referenceDelay (inR, delay, feedback, mix, tone, always);

    // In stretches of uneven lengths, some longer than the delay itself.
    auto outL = inL, outR = inR;
    // Lengths go 1, 30, 59, 88, 117, 56, 85, 114, 53, ... A stretch longer than 37 reads back
    // samples it wrote itself, which catches a delay that only reads from earlier blocks.
    for (int start = 0, length = 1; start < (int) inL.size(); start += length, length = length % 90 + 29)
    {
        // The last stretch is cut to what remains of the 600 samples.
        const int n = std::min (length, (int) inL.size() - start);
        processFeedbackDelay (outL.data() + start, outR.data() + start, n, feedback, mix, true, path);
    }

    for (size_t i = 0; i < inL.size(); ++i)
    {
        ASSERT_FLOAT_EQ (outL[i], expectedL[i]) << "sample " << i;
        ASSERT_FLOAT_EQ (outR[i], expectedR[i]) << "sample " << i;
    }
}

// Click at 0, delay 50, feedback 0.5: the repeats at 50 and 100 fall while the mix is off, and the
// one at 150 falls after the switch at 130.
TEST (FeedbackDelay, KeepsRecordingWhileMixIsOffAndEchoesAtOnceWhenOn)
{
    constexpr int delay = 50, switchOnAt = 130;
    constexpr float feedback = 0.5f, mix = 1.0f, tone = 20000.0f;
    std::vector<float> input (400, 0.0f);
    input[0] = 1.0f;  // one click, heard again at 50, 100, 150, ...

    DelayBank bank (delay, tone);
    auto path = bank.view();
    const auto expected = referenceDelay (input, delay, feedback, mix, tone,
                                          [] (size_t i) { return i >= (size_t) switchOnAt; });

    float heardBeforeSwitch = 0.0f, heardAfterSwitch = 0.0f;

    for (size_t i = 0; i < input.size(); ++i)
    {
        const bool on = i >= (size_t) switchOnAt;
        const auto out = delayOneSample ({ input[i], input[i] }, feedback, mix, on, path);
        ASSERT_FLOAT_EQ (out.left, expected[i]) << "sample " << i;

        // i > 0 leaves out the dry click itself, which is the only sound expected before the
        // switch.
        if (i > 0 && ! on)
            heardBeforeSwitch = std::max (heardBeforeSwitch, std::abs (out.left));
        // The window 130 to 179 holds the repeat due at 150.
        if (on && i < (size_t) switchOnAt + delay)
            heardAfterSwitch = std::max (heardAfterSwitch, std::abs (out.left));
    }

    EXPECT_EQ (heardBeforeSwitch, 0.0f);
    // The third repeat (due at 150) was recorded while the mix was off.
    EXPECT_GT (heardAfterSwitch, 0.01f);
}

TEST (FeedbackDelay, EachRepeatIsTheFeedbackTimesThePrevious)
{
    // The tone filter passes DC at unity gain, so the sum over each echo is
    // the feedback times the sum over the one before.
    constexpr int delay = 200;
    constexpr float feedback = 0.85f;

    for (float tone : { 20000.0f, 2000.0f })
    {
        SCOPED_TRACE (testing::Message() << "tone " << tone);
        DelayBank bank (delay, tone);
        auto path = bank.view();

        std::vector<double> echoSums (5, 0.0);
        // 1200 samples give windows 0 to 5 of 200 each; window 0 holds only the dry click, and
        // windows 1 to 5 hold one echo each.
        for (int i = 0; i < delay * 6; ++i)
        {
            const float in = i == 0 ? 1.0f : 0.0f;
            const auto out = delayOneSample ({ in, in }, feedback, 1.0f, true, path);
            const int repeat = i / delay;
            if (repeat >= 1 && repeat <= 5)
                echoSums[(size_t) repeat - 1] += out.left - in;
        }

        EXPECT_NEAR (echoSums[0], 1.0, 1e-4);
        for (size_t k = 1; k < echoSums.size(); ++k)
            EXPECT_NEAR (echoSums[k] / echoSums[k - 1], feedback, 1e-4) << "repeat " << k + 1;
    }
}

TEST (FeedbackDelay, ToneAndLengthMappings)
{
    // The cutoff falls linearly, 20000 - 19800 * t; for example, t = 0.758 gives 4991.6 Hz.
    EXPECT_FLOAT_EQ (toneCutoffFrequency (0.0f), 20000.0f);
    EXPECT_FLOAT_EQ (toneCutoffFrequency (1.0f), 200.0f);
    EXPECT_FLOAT_EQ (toneCutoffFrequency (0.758f), 20000.0f - 19800.0f * 0.758f);

    struct Case
    {
        float rate, seconds, samples;
    };
    // The samples are rate times seconds, for example 48000 * 0.436 = 20928. At 192 kHz, 0.8 s
    // would be 153600 but stops at 96000.
    const Case cases[] {
        { 44100.0f, 0.02f, 882.0f },
        { 44100.0f, 0.8f, 35280.0f },
        { 48000.0f, 0.436f, 20928.0f },
        { 192000.0f, 0.5f, 96000.0f },
        { 192000.0f, 0.8f, 96000.0f },  // held at the line's capacity: 0.5 s
    };

    for (const auto& c : cases)
        EXPECT_NEAR (delayLengthSamples (c.rate, c.seconds), c.samples, 0.01f) << c.rate << " Hz, " << c.seconds << " s";
}
