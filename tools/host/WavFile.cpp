/*
 * Copies a buffer with any number of channels into two channels and writes it as a 32-bit float
 * WAV file. It returns false with a message in `error` at the first step that fails. The output
 * stream is created before the WAV writer and released only once the writer exists, so exactly one
 * owner frees it on every path.
 */
#include "WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zyrvane::host
{
    bool writeStereoFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio,
                              double sampleRate, juce::String& error)
    {
        if (audio.getNumChannels() == 0)
        {
            error = "The plug-in has no audio output";
            return false;
        }

        juce::AudioBuffer<float> stereo (2, audio.getNumSamples());

        // Channel 1 reads source min(1, count - 1): a mono buffer gives source 0 on both sides,
        // and a buffer of three or more channels gives channels 0 and 1 and drops the rest.
        for (int channel = 0; channel < 2; ++channel)
            stereo.copyFrom (channel, 0, audio, juce::jmin (channel, audio.getNumChannels() - 1), 0, audio.getNumSamples());

        file.getParentDirectory().createDirectory();
        file.deleteFile();

        auto stream = file.createOutputStream();

        if (stream == nullptr)
        {
            error = "Cannot write " + file.getFullPathName();
            return false;
        }

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));

        if (writer == nullptr)
        {
            error = "Cannot create a WAV writer for " + file.getFullPathName();
            return false;
        }

        stream.release();  // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (stereo, 0, stereo.getNumSamples()))
        {
            error = "Failed writing " + file.getFullPathName();
            return false;
        }

        return true;
    }
}
