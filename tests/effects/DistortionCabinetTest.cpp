/*
 * Checks the combined distortion and cabinet stage against a double-precision reference of its
 * formulas, across several drive, wet and cabinet settings and across calls of uneven length. The
 * distortion scales tanh(d·x) by tanh(d), with d = 8·drive + 1, and blends it with the dry input
 * by wet. The cabinet mixes saturated low and high bands with a linear band-pass, and blends that
 * with the distorted signal by cab. Also covered are the shape at zero drive, and that a fully dry
 * setting passes input unchanged while the cabinet filters still advance.
 */
#include "ChainHarness.h"

#include "engine/DistortionCabinet.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using Type = juce::dsp::StateVariableTPTFilterType;
    constexpr double rate = 48000.0;

    // Each case builds two banks, one run by the stage and one by the reference, so both start
    // from the same filter state and advance in step.
    struct CabinetBank
    {
        EffectFilter lowLeft = makeFilter (Type::lowpass, rate, 175.0f);
        EffectFilter lowRight = makeFilter (Type::lowpass, rate, 175.0f);
        EffectFilter highLeft = makeFilter (Type::highpass, rate, 1850.0f);
        EffectFilter highRight = makeFilter (Type::highpass, rate, 1850.0f);
        EffectFilter bandLeft = makeFilter (Type::bandpass, rate, 780.0f, 0.72f);
        EffectFilter bandRight = makeFilter (Type::bandpass, rate, 780.0f, 0.72f);

        CabinetFilters view() { return { lowLeft, lowRight, highLeft, highRight, bandLeft, bandRight }; }
    };

    DistortionShape shapeFor (float drive, float wet, float cab)
    {
        EffectSettings s;
        s.drive = drive;
        s.distortionWet = wet;
        s.cabinet = cab;
        return DistortionShape::fromSettings (s);
    }

    // The stage written out in double precision from its formulas.
    double referenceDistortion (double x, double drive, double wet)
    {
        // Dividing by tanh(d) keeps ±1 at ±1 for every drive; with d = 1, a small input is raised
        // by 1/tanh(1), about 1.31.
        const double d = 8.0 * drive + 1.0;
        return x + (std::tanh (d * x) / std::tanh (d) - x) * wet;
    }

    double referenceCabinet (double distorted, double low, double band, double high, double cab)
    {
        // The low and high bands saturate harder as cab rises, by factors (6·cab + 1) and (5·cab +
        // 1); the band-pass is weighted linearly.
        const double voiced = 0.58 * std::tanh ((6.0 * cab + 1.0) * low) + 1.38 * band
                            + 0.17 * std::tanh ((5.0 * cab + 1.0) * high);
        return distorted + (voiced - distorted) * cab;
    }
}

TEST (DistortionCabinet, FollowsItsFormulasForBothSides)
{
    struct Case
    {
        float drive, wet, cab;
    };
    const Case cases[] { { 1.0f, 1.0f, 1.0f }, { 0.0f, 1.0f, 0.0f }, { 0.5f, 0.3f, 0.7f }, { 0.25f, 0.8f, 0.2f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "drive " << c.drive << " wet " << c.wet << " cab " << c.cab);
        CabinetBank stage, reference;
        auto filters = stage.view();
        const auto shape = shapeFor (c.drive, c.wet, c.cab);

        juce::Random random (42);
        std::vector<float> left (400), right (400);
        for (int i = 0; i < 400; ++i)
        {
            // Left is random in [−1.2, 1.2), past full scale, so the shaper's limiting region is
            // reached; the fixed seed keeps every run the same.
            left[(size_t) i] = random.nextFloat() * 2.4f - 1.2f;
            right[(size_t) i] = 0.5f * std::sin (0.05f * (float) i);
        }

        // In stretches of uneven lengths, so that every sample position of
        // the four-at-a-time loops and their tails is met.
        auto out = std::make_pair (left, right);
        CabinetScratch scratch;
        // Lengths run 1, 38, 75, 112, 58, 95, then 41 trimmed to the 21 samples left, covering all
        // 400.
        for (int start = 0, length = 1; start < 400; start += length, length = length % 91 + 37)
        {
            const int n = std::min (length, 400 - start);
            processDistortionCabinet (out.first.data() + start, out.second.data() + start, n, shape, filters, scratch);
        }

        for (size_t i = 0; i < 400; ++i)
        {
            // Rounded to float before filtering, as the stage feeds its float filters, so both
            // paths give the filters the same inputs.
            const auto dl = (float) referenceDistortion (left[i], c.drive, c.wet);
            const auto dr = (float) referenceDistortion (right[i], c.drive, c.wet);
            const double expectedL = referenceCabinet (dl, reference.lowLeft.processSample (0, dl),
                                                       reference.bandLeft.processSample (0, dl),
                                                       reference.highLeft.processSample (0, dl), c.cab);
            const double expectedR = referenceCabinet (dr, reference.lowRight.processSample (0, dr),
                                                       reference.bandRight.processSample (0, dr),
                                                       reference.highRight.processSample (0, dr), c.cab);

            // 2e-5 allows for the stage's float arithmetic against the reference's double
            // arithmetic.
            ASSERT_NEAR (out.first[i], expectedL, 2e-5) << "sample " << i;
            ASSERT_NEAR (out.second[i], expectedR, 2e-5) << "sample " << i;
        }
    }
}

TEST (DistortionCabinet, DriveZeroStillShapes)
{
    const auto shape = shapeFor (0.0f, 1.0f, 0.0f);
    // 8 × 0 + 1.
    EXPECT_FLOAT_EQ (shape.driveFactor, 1.0f);

    // A small input is raised by 1 / tanh(1) ...
    EXPECT_NEAR (distortSample (0.001f, shape) / 0.001f, 1.0 / std::tanh (1.0), 1e-4);
    // ... and full scale stays full scale.
    EXPECT_NEAR (distortSample (1.0f, shape), 1.0f, 1e-6);
    EXPECT_NEAR (distortSample (-1.0f, shape), -1.0f, 1e-6);
}

TEST (DistortionCabinet, DryAndNoCabinetPassesInputWhileFiltersStep)
{
    CabinetBank bank;
    auto filters = bank.view();
    const auto shape = shapeFor (1.0f, 0.0f, 0.0f);

    std::vector<float> left (64), right (64, -0.7f);
    for (int i = 0; i < 64; ++i)
        left[(size_t) i] = 0.3f * std::sin (0.1f * (float) i);

    auto outLeft = left, outRight = right;
    CabinetScratch scratch;
    processDistortionCabinet (outLeft.data(), outRight.data(), 64, shape, filters, scratch);
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);

    // Each filter holds signal afterwards, so the stage advanced every filter even though their
    // output was mixed out at cab 0.
    for (auto* f : { &bank.lowLeft, &bank.lowRight, &bank.highLeft, &bank.highRight, &bank.bandLeft, &bank.bandRight })
        EXPECT_TRUE (holdsState (*f));
}
