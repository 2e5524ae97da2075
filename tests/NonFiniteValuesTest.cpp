#include "ProcessorTestSupport.h"

#include "engine/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // What a host hands one parameter, and the normalised value a clean
    // instance is given in its place to sound the same.
    enum class Kind
    {
        nan,
        plusInfinity,
        minusInfinity
    };

    float hostValue (Kind kind)
    {
        switch (kind)
        {
            case Kind::nan: return std::numeric_limits<float>::quiet_NaN();
            case Kind::plusInfinity: return std::numeric_limits<float>::infinity();
            case Kind::minusInfinity: break;
        }
        return -std::numeric_limits<float>::infinity();
    }

    const char* nameOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::nan: return "NaN";
            case Kind::plusInfinity: return "+inf";
            case Kind::minusInfinity: break;
        }
        return "-inf";
    }

    void PrintTo (Kind kind, std::ostream* os) { *os << nameOf (kind); }

    // Two instances driven alike: the one under test and a clean reference.
    struct Pair
    {
        static constexpr int blockSize = 512;

        ZyrvaneAudioProcessor tested, reference;

        Pair()
        {
            tested.prepareToPlay (48000.0, blockSize);
            reference.prepareToPlay (48000.0, blockSize);
        }

        // Renders a block on both with the same MIDI; fails on the first
        // sample that is not finite or differs between the two.
        void renderAndCompare (const juce::MidiBuffer& midi, const char* stage)
        {
            juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
            auto midiA = midi, midiB = midi;
            tested.processBlock (a, midiA);
            reference.processBlock (b, midiB);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                {
                    ASSERT_TRUE (std::isfinite (a.getSample (c, i))) << stage << ", channel " << c << " sample " << i;
                    ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << stage << ", channel " << c << " sample " << i;
                }
        }
    };

    class NonFiniteHostValues : public testing::TestWithParam<Kind>
    {
    };
}

// Every parameter in turn gets the value while a chord sounds. NaN must
// sound as the default (the reference is left alone), an infinity as the
// end of the range it points to (the reference is given that end; the
// framework clamps infinities as it stores them). Once
// the host sends the default again, both instances must still agree:
// nothing of the bad value stayed in the filters, delay lines or reverb.
TEST_P (NonFiniteHostValues, EveryParameterSoundsAsItsDefaultOrRangeEndAndRecovers)
{
    const auto kind = GetParam();
    const juce::MidiBuffer none;

    for (int index = 0; index < ParameterIds::numParameters; ++index)
    {
        Pair pair;
        auto* tested = dynamic_cast<juce::RangedAudioParameter*> (pair.tested.getParameters()[index]);
        auto* reference = dynamic_cast<juce::RangedAudioParameter*> (pair.reference.getParameters()[index]);
        ASSERT_NE (tested, nullptr);
        SCOPED_TRACE (testing::Message() << tested->getParameterID() << " = " << nameOf (kind));

        ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (notes (true, { 48, 55, 60, 64 }), "before"));

        tested->setValueNotifyingHost (hostValue (kind));
        const auto stored = pair.tested.apvts.getRawParameterValue (tested->getParameterID())->load();

        if (kind != Kind::nan)
        {
            reference->setValueNotifyingHost (kind == Kind::plusInfinity ? 1.0f : 0.0f);
        }
        else if (dynamic_cast<juce::AudioParameterChoice*> (tested) != nullptr)
        {
            // A choice never holds NaN: the framework rounds it to an index
            // as it stores it, and that index is what the voices play.
            ASSERT_FALSE (std::isnan (stored));
            reference->setValueNotifyingHost (tested->getValue());
        }
        else
        {
            ASSERT_TRUE (std::isnan (stored)) << "the store keeps the NaN, so it is the program that must not use it";
        }

        ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (none, "while set"));
        ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (notes (false, { 55, 64 }), "while set, keys released"));
        ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (notes (true, { 67 }), "while set, new note"));

        for (auto* p : { tested, reference })
            p->setValueNotifyingHost (p->getDefaultValue());

        for (int block = 0; block < 4; ++block)
            ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (block == 1 ? notes (true, { 43 }) : none, "after the default returned"));
    }
}

INSTANTIATE_TEST_SUITE_P (AllParameters, NonFiniteHostValues,
                          testing::Values (Kind::nan, Kind::plusInfinity, Kind::minusInfinity),
                          [] (const testing::TestParamInfo<Kind>& paramInfo) {
                              switch (paramInfo.param)
                              {
                                  case Kind::nan: return std::string ("NaN");
                                  case Kind::plusInfinity: return std::string ("PlusInfinity");
                                  case Kind::minusInfinity: break;
                              }
                              return std::string ("MinusInfinity");
                          });

// A choice never stores NaN, but its raw value is a float like any other;
// should one hold NaN, the voices play the default waveform rather than
// converting NaN to an int.
TEST (NonFiniteHostValues, AWaveformHoldingNaNPlaysTheDefaultWaveform)
{
    Pair pair;
    ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare (notes (true, { 57, 64 }), "before"));

    for (auto* id : { "o1wave", "o2wave", "o3wave" })
        pair.tested.apvts.getRawParameterValue (id)->store (std::numeric_limits<float>::quiet_NaN());

    for (int block = 0; block < 3; ++block)
        ASSERT_NO_FATAL_FAILURE (pair.renderAndCompare ({}, "while NaN"));
}
