#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// Measurements on rendered audio.
namespace e2e::analysis
{
    inline double noteFrequency (double note)
    {
        return 440.0 * std::pow (2.0, (note - 69.0) / 12.0);
    }

    inline double rms (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
    {
        double sum = 0.0;

        for (int i = start; i < start + length; ++i)
            sum += static_cast<double> (audio.getSample (channel, i)) * audio.getSample (channel, i);

        return std::sqrt (sum / length);
    }

    // True when every channel holds exact zeros from start to the end.
    inline bool isSilentFrom (const juce::AudioBuffer<float>& audio, int start)
    {
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            for (int i = start; i < audio.getNumSamples(); ++i)
                if (audio.getSample (channel, i) != 0.0f)
                    return false;

        return true;
    }

    // The frequency of a steady periodic signal from its rising zero
    // crossings, interpolated between samples.
    inline double zeroCrossingFrequency (const juce::AudioBuffer<float>& audio, int channel,
                                         int start, int length, double sampleRate)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = start + 1; i < start + length; ++i)
        {
            const double before = audio.getSample (channel, i - 1), now = audio.getSample (channel, i);

            if (before < 0.0 && now >= 0.0)
            {
                const double position = (i - 1) + before / (before - now);

                if (crossings == 0)
                    first = position;

                last = position;
                ++crossings;
            }
        }

        return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
    }

    // The amplitude of the component at one frequency (Hann window), scaled
    // so that a steady sine of amplitude A reads about A.
    inline double toneAmplitude (const juce::AudioBuffer<float>& audio, int channel,
                                 int start, int length, double frequency, double sampleRate)
    {
        double real = 0.0, imag = 0.0, windowSum = 0.0;
        const double step = juce::MathConstants<double>::twoPi * frequency / sampleRate;

        for (int n = 0; n < length; ++n)
        {
            const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / (length - 1));
            const double x = audio.getSample (channel, start + n) * window;
            real += x * std::cos (step * n);
            imag -= x * std::sin (step * n);
            windowSum += window;
        }

        return 2.0 * std::sqrt (real * real + imag * imag) / windowSum;
    }
}
