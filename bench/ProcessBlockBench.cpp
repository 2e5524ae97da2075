// Cost of the audio callback, the processor beside the plain per-sample
// rendering it replaced (the tests' reference engine), in one run: held
// voices, vibrato on every oscillator, small blocks, the demo phrase and an
// instance left idle. 48 kHz stereo. The "realtime" counter is seconds of
// audio rendered per second of CPU time on one thread.

#include "ReferenceEngine.h"

#include "engine/ZyrvaneAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    constexpr double sampleRate = 48000.0;

    using Settings = std::vector<std::pair<const char*, float>>;

    // The processor, or the reference engine reading the processor's parameters.
    struct Engine
    {
        explicit Engine (bool useReference, const Settings& settings, int blockSize)
            : plainOnly (useReference)
        {
            for (const auto& [id, value] : settings)
            {
                auto* parameter = processor.apvts.getParameter (id);
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            }

            prepare (blockSize);
        }

        void prepare (int blockSize)
        {
            processor.prepareToPlay (sampleRate, blockSize);
            reference.prepare (sampleRate, blockSize);
        }

        void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
        {
            if (plainOnly)
                reference.process (buffer, midi, processor.apvts);
            else
                processor.processBlock (buffer, midi);
        }

        bool plainOnly;
        ZyrvaneAudioProcessor processor;
        reference::ReferenceEngine reference;
    };

    void reportRealTime (benchmark::State& state, double audioSecondsPerIteration, bool reference)
    {
        state.counters["realtime"] = benchmark::Counter (audioSecondsPerIteration, benchmark::Counter::kIsIterationInvariantRate);
        state.SetLabel (reference ? "reference (plain per-sample)" : "processor");
    }

    juce::MidiBuffer chord (std::initializer_list<int> notes)
    {
        juce::MidiBuffer midi;
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        return midi;
    }

    const std::initializer_list<int> eightNotes { 36, 43, 48, 55, 60, 64, 67, 72 };

    // Voices held through the whole chain. Argument 0: 1 for the reference
    // engine; argument 1: the number of voices; argument 2: the block size.
    void heldVoices (benchmark::State& state, const Settings& settings)
    {
        const bool reference = state.range (0) != 0;
        const int voices = (int) state.range (1);
        const int blockSize = (int) state.range (2);
        Engine engine (reference, settings, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int v = 0;
        for (int note : eightNotes)
            if (v++ < voices)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        engine.process (buffer, midi);
        midi.clear();

        for (auto _ : state)
        {
            engine.process (buffer, midi);
            benchmark::ClobberMemory();
        }

        reportRealTime (state, blockSize / sampleRate, reference);
    }

    void HeldVoices (benchmark::State& state) { heldVoices (state, {}); }

    void HeldVoicesWithVibrato (benchmark::State& state)
    {
        heldVoices (state, { { "o1rate", 5.5f }, { "o1depth", 0.4f }, { "o2rate", 6.0f }, { "o2depth", 0.6f }, { "o3rate", 6.5f }, { "o3depth", 0.8f } });
    }

    // The demo phrase with the demo's settings, rendered whole from a fresh
    // start in 512-sample blocks.
    struct Note
    {
        double start, length;
        int note;
    };

    std::vector<Note> demoPhrase()
    {
        std::vector<Note> notes;
        const auto text = juce::File (ZYRVANE_DEMO_PHRASE).loadFileAsString();

        for (auto line : juce::StringArray::fromLines (text))
            for (auto entry : juce::StringArray::fromTokens (line.upToFirstOccurrenceOf ("#", false, false), ",", ""))
                if (auto fields = juce::StringArray::fromTokens (entry.trim(), ":", ""); fields.size() == 3)
                    notes.push_back ({ fields[0].getDoubleValue(), fields[2].getDoubleValue(), fields[1].getIntValue() });

        return notes;
    }

    void DemoPhrase (benchmark::State& state)
    {
        const bool reference = state.range (0) != 0;
        constexpr int blockSize = 512;
        Engine engine (reference, { { "pitchdepth", 0.0f }, { "ampsustain", 0.15f }, { "amprelease", 0.3f } }, blockSize);

        const auto notes = demoPhrase();
        double seconds = 0.0;
        for (const auto& n : notes)
            seconds = std::max (seconds, n.start + n.length + 1.0);

        const auto totalBlocks = (int) std::ceil (seconds * sampleRate / blockSize);
        std::vector<juce::MidiBuffer> blocks ((size_t) totalBlocks);
        for (const auto& n : notes)
        {
            const auto on = (juce::int64) std::llround (n.start * sampleRate);
            const auto off = (juce::int64) std::llround ((n.start + n.length) * sampleRate);
            blocks[(size_t) (on / blockSize)].addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) 100), (int) (on % blockSize));
            blocks[(size_t) (off / blockSize)].addEvent (juce::MidiMessage::noteOff (1, n.note), (int) (off % blockSize));
        }

        juce::AudioBuffer<float> buffer (2, blockSize);

        for (auto _ : state)
        {
            engine.prepare (blockSize);

            for (auto& midi : blocks)
                engine.process (buffer, midi);

            benchmark::ClobberMemory();
        }

        reportRealTime (state, totalBlocks * blockSize / sampleRate, reference);
    }

    // No voice sounding, once the delay and the reverb have fallen silent:
    // a chord, then a minute of nothing before the timing starts.
    void Idle (benchmark::State& state)
    {
        const bool reference = state.range (0) != 0;
        constexpr int blockSize = 512;
        Engine engine (reference, {}, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        auto notes = chord ({ 48, 52, 55 });
        engine.process (buffer, notes);

        juce::MidiBuffer offs, none;
        for (int note : { 48, 52, 55 })
            offs.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        engine.process (buffer, offs);

        for (int block = 0; block < (int) (60.0 * sampleRate / blockSize); ++block)
            engine.process (buffer, none);

        for (auto _ : state)
        {
            engine.process (buffer, none);
            benchmark::ClobberMemory();
        }

        reportRealTime (state, blockSize / sampleRate, reference);
    }
}

// Arguments: reference (1) or processor (0), voices, block size; each line
// pairs the plain rendering with the processor on one case.
// clang-format off
BENCHMARK (HeldVoices)->ArgNames ({ "reference", "voices", "block" })
    ->Args ({ 1, 8, 512 })->Args ({ 0, 8, 512 })
    ->Args ({ 1, 1, 512 })->Args ({ 0, 1, 512 })
    ->Args ({ 1, 8, 32 })->Args ({ 0, 8, 32 })
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (HeldVoicesWithVibrato)->ArgNames ({ "reference", "voices", "block" })
    ->Args ({ 1, 8, 512 })->Args ({ 0, 8, 512 })
    ->Unit (benchmark::kMicrosecond);
// clang-format on
BENCHMARK (DemoPhrase)->ArgNames ({ "reference" })->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);
BENCHMARK (Idle)->ArgNames ({ "reference" })->Arg (1)->Arg (0)->Unit (benchmark::kMicrosecond);
