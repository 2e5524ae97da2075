// Cost of each stage of the effects chain at 48 kHz in 512-sample blocks,
// and of the whole processBlock with eight voices and every stage on.
// `x_realtime` is seconds of audio rendered per CPU second.

#include "engine/ChainSetup.h"
#include "engine/EffectSettings.h"
#include "engine/MidiHandling.h"
#include "engine/ParameterSnapshot.h"
#include "engine/ReverbStage.h"
#include "engine/VoiceRenderer.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // Eight notes from 36 to 72, shared by every benchmark that sounds voices.
    const std::initializer_list<int> eightNotes { 36, 43, 48, 55, 60, 64, 67, 72 };

    void reportRealTime (benchmark::State& state)
    {
        // The value is the audio length of one block (512 / 48000 ≈ 0.0107 s). As an
        // iteration-invariant rate it is multiplied by the iteration count and divided by the
        // time, so 100 means a block renders a hundred times faster than it plays.
        state.counters["x_realtime"] = benchmark::Counter (blockSize / sampleRate,
                                                           benchmark::Counter::kIsIterationInvariantRate);
    }

    // A processor prepared as a host would, every stage on (the defaults),
    // its filters and delay set up by one empty block.
    struct PreparedProcessor
    {
        ZyrvaneAudioProcessor processor;

        PreparedProcessor()
        {
            processor.prepareToPlay (sampleRate, blockSize);
            juce::AudioBuffer<float> empty (2, 0);
            juce::MidiBuffer midi;
            // No MIDI is sent, so no processor voice is sounding when a stage benchmark takes
            // over.
            processor.processBlock (empty, midi);
        }

        // One block of eight voices through the whole chain, as the stages' input.
        juce::AudioBuffer<float> voiceBlock()
        {
            // The voice array is local and its notes are started directly. The processor receives
            // no MIDI for them.
            VoiceArray voices;
            for (int note : eightNotes)
                startNote (voices, note);

            // The rendering plan comes from the processor's current parameter values, so the input
            // is rendered with the same settings the stages read.
            const auto plan = planVoiceRendering (readVoiceSettings (findVoiceSources (processor.apvts)), (float) sampleRate);
            juce::AudioBuffer<float> block (2, blockSize);
            VoiceStretch stretch;
            // Rendering goes in stretches of at most maxStretchLength samples, the last one
            // shorter when that does not divide 512. If it were 200, the stretches would be 200,
            // 200 and 112.
            for (int start = 0; start < blockSize; start += maxStretchLength)
            {
                const int length = std::min (maxStretchLength, blockSize - start);
                renderVoices (voices, plan, stretch, length);
                normaliseVoiceSum (stretch, length);
                // Each stretch is copied into the block at its start offset: left into channel 0,
                // right into channel 1.
                block.copyFrom (0, start, stretch.left.data(), length);
                block.copyFrom (1, start, stretch.right.data(), length);
            }
            return block;
        }
    };

    void Voices8 (benchmark::State& state)
    {
        PreparedProcessor p;
        VoiceArray voices;
        for (int note : eightNotes)
            startNote (voices, note);
        // Voices are started once, before the loop, so each iteration renders further into notes
        // that are never released. No effects stage runs here.
        const auto plan = planVoiceRendering (readVoiceSettings (findVoiceSources (p.processor.apvts)), (float) sampleRate);
        VoiceStretch stretch;
        // Flushes denormals for the rest of the function, so slow denormal arithmetic in decaying
        // signals does not skew the timings.
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
            for (int start = 0; start < blockSize; start += maxStretchLength)
            {
                const int length = std::min (maxStretchLength, blockSize - start);
                renderVoices (voices, plan, stretch, length);
                normaliseVoiceSum (stretch, length);
                benchmark::DoNotOptimize (stretch.left.data());
            }

        reportRealTime (state);
    }

    void DistortionCabinet (benchmark::State& state)
    {
        PreparedProcessor p;
        const auto input = p.voiceBlock();
        auto& proc = p.processor;
        // These are the processor's own filters, set up by the constructor's block. Their state
        // carries over from one iteration to the next.
        CabinetFilters cabinet { proc.cabLowLeft, proc.cabLowRight, proc.cabHighLeft,
                                 proc.cabHighRight, proc.cabBandLeft, proc.cabBandRight };
        // The distortion shape is computed once, from the current settings, outside the timing.
        const auto shape = DistortionShape::fromSettings (readEffectSettings (findEffectSources (proc.apvts)));
        juce::AudioBuffer<float> block (2, blockSize);
        CabinetScratch scratch;
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);  // a fresh block each time; the copy costs little
            // Distortion and cabinet run in stretches of maxStretchLength, as the rendering does.
            // Each stretch gets pointers at its offset into the block.
            for (int start = 0; start < blockSize; start += maxStretchLength)
                processDistortionCabinet (block.getWritePointer (0, start), block.getWritePointer (1, start),
                                          std::min (maxStretchLength, blockSize - start), shape, cabinet, scratch);
            // ClobberMemory makes the block's writes observable, so the stage cannot be optimised
            // away.
            benchmark::ClobberMemory();
        }

        reportRealTime (state);
    }

    void FeedbackDelay (benchmark::State& state)
    {
        PreparedProcessor p;
        const auto input = p.voiceBlock();
        auto& proc = p.processor;
        // The delay lines and tone filters are the processor's, so echoes of earlier iterations
        // stay in them across the loop.
        FeedbackDelayPath delay { proc.delayLineLeft, proc.delayLineRight, proc.delayToneLeft, proc.delayToneRight };
        const auto settings = readEffectSettings (findEffectSources (proc.apvts));
        juce::AudioBuffer<float> block (2, blockSize);
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);  // a fresh block each time; the copy costs little
            // The whole 512-sample block goes through in one call, with no split into stretches.
            processFeedbackDelay (block.getWritePointer (0), block.getWritePointer (1), blockSize,
                                  settings.feedback, settings.delayMix, settings.delayOn, delay);
            benchmark::ClobberMemory();
        }

        reportRealTime (state);
    }

    void FilterPass (benchmark::State& state)
    {
        PreparedProcessor p;
        const auto input = p.voiceBlock();
        auto& proc = p.processor;
        FilterPassFilters filters { proc.highPassLeft, proc.lowPassLeft, proc.highPassRight, proc.lowPassRight };
        // Only the wet amount is taken from the settings. The four filters are the processor's
        // own.
        const float wet = readEffectSettings (findEffectSources (proc.apvts)).filterWet;
        juce::AudioBuffer<float> block (2, blockSize);
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);  // a fresh block each time; the copy costs little
            applyFilterPass (block.getWritePointer (0), block.getWritePointer (1), blockSize, wet, filters);
            benchmark::ClobberMemory();
        }

        reportRealTime (state);
    }

    void Reverb (benchmark::State& state)
    {
        PreparedProcessor p;
        const auto input = p.voiceBlock();
        auto& proc = p.processor;
        const auto sources = findReverbSources (proc.apvts);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::ScopedNoDenormals noDenormals;

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);  // a fresh block each time; the copy costs little
            // The reverb parameters are read from their sources inside the loop, so the reading is
            // timed along with the reverb.
            applyReverb (proc.reverb, readReverbParameters (sources), block);
            benchmark::ClobberMemory();
        }

        reportRealTime (state);
    }

    // The whole block: MIDI, snapshot, set-up, eight voices, then every
    // stage (argument 1) or none of them (argument 0, the delay still runs).
    void ProcessBlock8Voices (benchmark::State& state)
    {
        PreparedProcessor p;
        // Argument 1 turns the four switch parameters on and argument 0 turns them off.
        // setValueNotifyingHost takes a normalised value, so 1 and 0 are the two ends of each
        // switch's range.
        const bool stagesOn = state.range (0) != 0;
        for (const char* id : { "diston", "delayon", "filteron", "revon" })
        {
            auto* parameter = p.processor.apvts.getParameter (id);
            parameter->setValueNotifyingHost (stagesOn ? 1.0f : 0.0f);
        }

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer notes, none;
        for (int note : eightNotes)
            notes.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        // The eight note-ons, all at sample 0, go in one untimed block. Every timed block then has
        // empty MIDI, so the notes keep sounding.
        p.processor.processBlock (block, notes);

        for (auto _ : state)
        {
            // The same buffer is reused. Each call renders its output into it over the previous
            // block's contents.
            p.processor.processBlock (block, none);
            benchmark::ClobberMemory();
        }

        state.SetLabel (stagesOn ? "all four switches on" : "all four switches off");
        reportRealTime (state);
    }
}

BENCHMARK (Voices8);
BENCHMARK (DistortionCabinet);
BENCHMARK (FeedbackDelay);
BENCHMARK (FilterPass);
BENCHMARK (Reverb);
// Argument 1 (stages on) is registered, and so run, before argument 0.
BENCHMARK (ProcessBlock8Voices)->Arg (1)->Arg (0);
