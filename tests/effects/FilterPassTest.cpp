/*
 * Tests applyFilterPass, which runs each channel through a highpass and then a resonant lowpass
 * and blends the result with the dry signal by `wet`. FilterBank holds the four filters: a 748 Hz
 * highpass and a 615 Hz lowpass with resonance 0.65 on each side. Its view hands those same
 * filters to the pass; the holdsState checks on the bank after a call show that the pass works on
 * them directly. A second bank, stepped by hand sample by sample, serves as the reference.
 */
#include "ChainHarness.h"

#include "engine/FilterPass.h"

#include <gtest/gtest.h>

namespace
{
    using Type = juce::dsp::StateVariableTPTFilterType;
    constexpr double rate = 48000.0;

    struct FilterBank
    {
        EffectFilter highPassLeft = makeFilter (Type::highpass, rate, 748.0f);
        EffectFilter lowPassLeft = makeFilter (Type::lowpass, rate, 615.0f, 0.65f);
        EffectFilter highPassRight = makeFilter (Type::highpass, rate, 748.0f);
        EffectFilter lowPassRight = makeFilter (Type::lowpass, rate, 615.0f, 0.65f);

        // The view is built from the bank's filters, so the bank must outlive it.
        FilterPassFilters view() { return { highPassLeft, lowPassLeft, highPassRight, lowPassRight }; }
    };

    // Values fall in [-1, 1), from a fixed seed.
    std::vector<float> noise (int seed, int length)
    {
        juce::Random random (seed);
        std::vector<float> v ((size_t) length);
        for (auto& x : v)
            x = random.nextFloat() * 2.0f - 1.0f;
        return v;
    }
}

TEST (FilterPass, HighPassThenLowPassBlendedByWet)
{
    for (float wet : { 1.0f, 0.6f })
    {
        SCOPED_TRACE (testing::Message() << "wet " << wet);
        // Both banks start from the same freshly made filters.
        FilterBank bank, reference;
        auto filters = bank.view();
        auto left = noise (3, 301), right = noise (4, 301);
        const auto dryLeft = left, dryRight = right;

        applyFilterPass (left.data(), right.data(), (int) left.size(), wet, filters);

        for (size_t i = 0; i < left.size(); ++i)
        {
            const float yl = reference.lowPassLeft.processSample (0, reference.highPassLeft.processSample (0, dryLeft[i]));
            const float yr = reference.lowPassRight.processSample (0, reference.highPassRight.processSample (0, dryRight[i]));
            // At wet 0.6 the expected output is 0.6 of the filtered sample plus 0.4 of the dry
            // one.
            ASSERT_FLOAT_EQ (left[i], (yl - dryLeft[i]) * wet + dryLeft[i]) << "sample " << i;
            ASSERT_FLOAT_EQ (right[i], (yr - dryRight[i]) * wet + dryRight[i]) << "sample " << i;
        }
    }
}

TEST (FilterPass, WetZeroLeavesTheBlockUnchangedWhileFiltersStep)
{
    FilterBank bank;
    auto filters = bank.view();
    auto left = noise (5, 128), right = noise (6, 128);
    const auto dryLeft = left, dryRight = right;

    // With wet at zero the block must come back bit for bit unchanged, yet each filter must still
    // have taken the block in.
    applyFilterPass (left.data(), right.data(), (int) left.size(), 0.0f, filters);

    EXPECT_EQ (left, dryLeft);
    EXPECT_EQ (right, dryRight);
    for (auto* f : { &bank.highPassLeft, &bank.lowPassLeft, &bank.highPassRight, &bank.lowPassRight })
        EXPECT_TRUE (holdsState (*f));
}

TEST (FilterPass, AMissingChannelIsSkippedAndItsFiltersStandStill)
{
    FilterBank bank;
    auto filters = bank.view();
    auto left = noise (7, 64);

    // A null right channel: the left side is still filtered, and neither right filter is touched.
    applyFilterPass (left.data(), nullptr, (int) left.size(), 1.0f, filters);

    EXPECT_TRUE (holdsState (bank.lowPassLeft));
    EXPECT_FALSE (holdsState (bank.highPassRight));
    EXPECT_FALSE (holdsState (bank.lowPassRight));
}
