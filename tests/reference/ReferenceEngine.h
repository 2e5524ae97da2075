#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <limits>

// The instrument rendered the plain way: every sample goes through the eight
// voices and the whole effects chain in turn, each value computed the
// straightforward way, with nothing cached, skipped or vectorised. It is a
// frozen copy of how the engine first rendered, kept apart from the
// plug-in's sources so that the fast engine can be checked against it.
//
// It reads the parameters from a processor's store by ID, block by block,
// the way the processor reads them, so a test drives both with the same
// parameter values and the same MIDI.
namespace reference
{
    struct Voice
    {
        std::array<float, 3> oscPhase { 0.0f, 0.0f, 0.0f };
        std::array<float, 3> vibratoPhase { 0.0f, 0.0f, 0.0f };
        float frequency = 110.0f;
        float targetFrequency = 110.0f;
        float ampLevel = 0.0f;
        float pitchLevel = 0.0f;
        float ampTime = 0.0f;
        float pitchTime = 0.0f;
        float ampPostHoldTime = 0.0f;
        float pitchPostHoldTime = 0.0f;
        bool ampPostHold = false;
        bool pitchPostHold = false;
        std::int32_t noteNumber = -1;
        bool gate = false;
        bool active = false;

        // The phase step of each oscillator, kept while its pitch offset,
        // the frequency and the sample rate stay the same (it is the same
        // number recomputed). NaN never compares equal, so a fresh voice computes.
        std::array<float, 3> cachedOffset { nan, nan, nan };
        std::array<float, 3> cachedPhaseStep { 0.0f, 0.0f, 0.0f };
        float cachedFrequency = nan;
        float cachedSampleRate = nan;

        static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    };

    class ReferenceEngine
    {
    public:
        ReferenceEngine();

        void prepare (double sampleRate, int maximumBlockSize);

        // Renders one block into `buffer` (cleared first), applying `midi` at its start.
        void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                      const juce::AudioProcessorValueTreeState& parameters);

        const std::array<Voice, 8>& getVoices() const noexcept { return voices; }

    private:
        using Filter = juce::dsp::StateVariableTPTFilter<float>;
        using DelayLine = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

        double currentSampleRate = 44100.0;
        std::array<Voice, 8> voices;

        Filter lowPassLeft, lowPassRight;
        Filter highPassLeft, highPassRight;
        Filter cabBandLeft, cabBandRight;
        Filter cabLowLeft, cabLowRight;
        Filter cabHighLeft, cabHighRight;
        DelayLine delayLineLeft { 96000 }, delayLineRight { 96000 };
        Filter delayToneLeft, delayToneRight;
        juce::dsp::Reverb reverb;
    };
}
