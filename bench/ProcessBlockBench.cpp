// Cost of the audio callback: 48 kHz stereo, 512-sample blocks, with 1 to 8
// voices held. The "realtime" counter is seconds of audio rendered per
// second of CPU time on one thread.

#include "engine/ZyrvaneAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    void processBlockWithVoices (benchmark::State& state)
    {
        ZyrvaneAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int v = 0; v < state.range (0); ++v)
            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + v * 3, (juce::uint8) 100), 0);

        processor.processBlock (buffer, midi);
        midi.clear();

        for (auto _ : state)
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const double audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
        state.counters["realtime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
        state.counters["voices"] = static_cast<double> (state.range (0));
    }
}

BENCHMARK (processBlockWithVoices)->Arg (1)->Arg (4)->Arg (8)->Unit (benchmark::kMicrosecond);
