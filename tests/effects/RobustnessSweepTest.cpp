#include "ChainHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    // What a setting does to one parameter: the normalised value it gets.
    enum class Corner
    {
        minimum,
        maximum,
        standard
    };

    float normalisedValue (juce::RangedAudioParameter& p, Corner corner)
    {
        switch (corner)
        {
            case Corner::minimum: return 0.0f;
            case Corner::maximum: return 1.0f;
            case Corner::standard: break;
        }
        return p.getDefaultValue();
    }

    struct SweepCase
    {
        std::string name;
        std::function<Corner (const juce::String& id)> cornerFor;
    };

    std::vector<SweepCase> sweepCases()
    {
        std::vector<SweepCase> cases;
        cases.push_back ({ "defaults", [] (const juce::String&) { return Corner::standard; } });
        cases.push_back ({ "all minimum", [] (const juce::String&) { return Corner::minimum; } });
        cases.push_back ({ "all maximum", [] (const juce::String&) { return Corner::maximum; } });

        // Each setting the effects read, alone at each end of its range.
        for (const char* id : { "cab", "distwet", "drive", "delay", "delaytime", "feedback", "cutoff",
                                "revsize", "revtime", "revwet", "hpf", "lpf", "filterwet", "res", "master",
                                "diston", "delayon", "revon", "filteron" })
            for (auto corner : { Corner::minimum, Corner::maximum })
            {
                const juce::String target (id);
                cases.push_back ({ std::string (id) + (corner == Corner::minimum ? " minimum" : " maximum"),
                                   [target, corner] (const juce::String& p) { return p == target ? corner : Corner::standard; } });
            }

        // Every parameter at a corner picked at random, with a fixed seed.
        for (int seed = 1; seed <= 12; ++seed)
            cases.push_back ({ "mix " + std::to_string (seed), [seed] (const juce::String& id) {
                                  juce::Random random (seed * 7919 + id.hashCode());
                                  return static_cast<Corner> (random.nextInt (3));
                              } });
        return cases;
    }

    void apply (ChainHarness& h, const SweepCase& c)
    {
        for (auto* parameter : h.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                ranged->setValueNotifyingHost (normalisedValue (*ranged, c.cornerFor (ranged->getParameterID())));
    }
}

// Far above what the stable chain produces (its loudest corner peaks near
// 3.3), far below where a filter that has gone unstable ends up within a few
// blocks.
constexpr float outputBound = 20.0f;

class RobustnessSweep : public testing::TestWithParam<double>
{
};

TEST_P (RobustnessSweep, OutputStaysFiniteAndBoundedAtEveryCorner)
{
    const double rate = GetParam();
    const std::initializer_list<int> chord { 24, 36, 48, 60, 67, 72, 84, 108 };
    const int blockSize = 512;
    float loudest = 0.0f;

    for (const auto& c : sweepCases())
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz, " << c.name);
        ChainHarness h (rate);
        apply (h, c);

        // Eight voices across the keyboard, released after 0.1 s. The render
        // lasts 0.1 s past the first echo, so every filter, the echo tone
        // filter included, has had signal to work on.
        auto out = h.renderWithNotes (blockSize, chord);
        const int echoAt = (int) h.processor.delayLineLeft.getDelay();
        const int numBlocks = (echoAt + (int) (0.1 * rate)) / blockSize + 1;
        const int releaseBlock = (int) (0.1 * rate) / blockSize;
        float peak = peakOf (out);
        bool finite = allFinite (out);

        for (int block = 1; block < numBlocks && finite; ++block)
        {
            out = block == releaseBlock ? h.renderWithNoteOffs (blockSize, chord) : h.render (blockSize);
            peak = std::max (peak, peakOf (out));
            finite = allFinite (out);
        }

        ASSERT_TRUE (finite);
        ASSERT_LT (peak, outputBound);
        loudest = std::max (loudest, peak);
    }

    RecordProperty ("loudest_peak", std::to_string (loudest));
}

INSTANTIATE_TEST_SUITE_P (SampleRates, RobustnessSweep,
                          testing::Values (8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const testing::TestParamInfo<double>& rate) { return std::to_string ((int) rate.param) + "Hz"; });
