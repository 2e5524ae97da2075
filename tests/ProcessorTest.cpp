/*
 * Exercises the processor as a host sees it: its fixed answers about name, programs and buses, and
 * which bus layouts it accepts. It also checks how processBlock treats MIDI timing, zero-length
 * blocks, and buffers with fewer or more than two channels. Tests that measure output first call
 * bypassEffects and singleOscillator, so a note's samples come straight from one oscillator.
 * prepareToPlay is shown to silence every voice and take the new sample rate.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using juce::AudioChannelSet;
using juce::MidiMessage;

TEST (Processor, AnswersTheHostsQuestions)
{
    ZyrvaneAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Zyrvane V1.27");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    // Before any prepareToPlay, the processor assumes 44100 Hz.
    EXPECT_EQ (processor.currentSampleRate, 44100.0);

    // There is one unnamed program, so every index, even one out of range, gives an empty name.
    for (int index : { -1, 0, 1, 99 })
        EXPECT_EQ (processor.getProgramName (index), "") << index;

    // Both calls are ignored: the program stays 0 and its name stays empty.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");

    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST (Processor, AcceptsOnlyAStereoOutputWithoutInput)
{
    struct Case
    {
        const char* what;
        juce::Array<AudioChannelSet> ins;
        juce::Array<AudioChannelSet> outs;
        bool accepted;
    };
    // Only a stereo output with no input, or with a disabled one, is accepted.
    const Case cases[] {
        { "stereo out, no input bus", {}, { AudioChannelSet::stereo() }, true },
        { "stereo out, disabled input", { AudioChannelSet::disabled() }, { AudioChannelSet::stereo() }, true },
        { "mono out", {}, { AudioChannelSet::mono() }, false },
        { "5.1 out", {}, { AudioChannelSet::create5point1() }, false },
        { "no output", {}, {}, false },
        { "mono input", { AudioChannelSet::mono() }, { AudioChannelSet::stereo() }, false },
        { "stereo input", { AudioChannelSet::stereo() }, { AudioChannelSet::stereo() }, false },
    };

    ZyrvaneAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.ins;
        layout.outputBuses = c.outs;
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted) << c.what;
    }
}

TEST (Processor, EventsAnywhereInABlockActAtItsFirstSample)
{
    ZyrvaneAudioProcessor processor;
    bypassEffects (processor);
    singleOscillator (processor, 1);  // square: +1 at the start of a cycle
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    // The note-on sits on the block's last sample, yet sample 0 already sounds: every event in a
    // block is applied before its first sample is rendered.
    auto midi = midiAt ({ { MidiMessage::noteOn (1, 60, (juce::uint8) 100), 511 } });
    processor.processBlock (buffer, midi);

    // Both channels match because singleOscillator pans oscillator 1 to the centre.
    EXPECT_FLOAT_EQ (buffer.getSample (0, 0), 0.34f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 0), 0.34f);

    // Note-on and note-off in one block: the voice starts already released.
    setPlain (processor, "ampdelay", 0.1f);
    // Both events act at sample 0, so note 72 takes voice 1 already released. With a 0.1 ampdelay
    // it is still silent, while voice 0 keeps note 60 from the block above, which was never
    // released.
    auto both = midiAt ({ { MidiMessage::noteOn (1, 72, (juce::uint8) 100), 100 }, { MidiMessage::noteOff (1, 72), 200 } });
    processor.processBlock (buffer, both);
    EXPECT_FALSE (processor.voices[1].active) << "silent in its delay, so it frees itself at once";
    EXPECT_TRUE (processor.voices[0].active);
}

TEST (Processor, ZeroSampleBlockAppliesItsMidiWithoutAdvancingClocks)
{
    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);

    juce::AudioBuffer<float> empty (2, 0);
    auto midi = midiAt ({ { MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0 } });
    // No samples are rendered, so the new voice's amplitude envelope time stays 0.
    processor.processBlock (empty, midi);

    EXPECT_TRUE (processor.voices[0].active);
    EXPECT_EQ (processor.voices[0].noteNumber, 64);
    EXPECT_EQ (processor.voices[0].ampTime, 0.0f);
}

TEST (Processor, PrepareToPlayStopsEverythingAndTakesTheNewRate)
{
    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (44100.0, 128);

    juce::AudioBuffer<float> buffer (2, 128);
    auto midi = midiAt ({ { MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 }, { MidiMessage::noteOn (1, 67, (juce::uint8) 100), 0 } });
    // A nonzero o1rate moves the vibrato phase, so the asserts below prove there is state for
    // prepareToPlay to reset.
    setPlain (processor, "o1rate", 7.0f);
    processor.processBlock (buffer, midi);
    ASSERT_TRUE (processor.voices[0].active);
    ASSERT_NE (processor.voices[0].vibratoPhase[0], 0.0f);

    processor.prepareToPlay (48000.0, 64);

    EXPECT_EQ (processor.currentSampleRate, 48000.0);
    for (const auto& v : processor.voices)
    {
        EXPECT_FALSE (v.active);
        EXPECT_FALSE (v.gate);
        EXPECT_EQ (v.noteNumber, -1);
        EXPECT_EQ (v.vibratoPhase[0], 0.0f);
        EXPECT_EQ (v.frequency, 110.0f);
    }

    juce::MidiBuffer none;
    processor.processBlock (buffer, none);
    // With no voice active after the reset, the whole next block is silent instead of fading out.
    EXPECT_EQ (buffer.getMagnitude (0, 128), 0.0f) << "a sounding note stops at once, without release";
}

TEST (Processor, WritesOnlyTheChannelsTheBufferHas)
{
    ZyrvaneAudioProcessor processor;
    bypassEffects (processor);
    processor.prepareToPlay (44100.0, 64);

    for (int channels : { 0, 1, 2, 3 })
    {
        // Guard samples around the buffer catch a write past its channels.
        juce::HeapBlock<float> storage ((size_t) (channels + 2) * 64, true);
        std::vector<float*> pointers;
        for (int c = 0; c < channels; ++c)
            pointers.push_back (storage.get() + (c + 1) * 64);

        juce::AudioBuffer<float> buffer (pointers.data(), channels, 64);
        // Each pass plays a new note, because voices from earlier passes still hold theirs.
        auto midi = midiAt ({ { MidiMessage::noteOn (1, 60 + channels, (juce::uint8) 100), 0 } });
        processor.processBlock (buffer, midi);

        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ (storage[i], 0.0f) << channels << " channels";
            EXPECT_EQ (storage[(size_t) (channels + 1) * 64 + (size_t) i], 0.0f) << channels << " channels";
        }

        if (channels >= 1)
        {
            EXPECT_GT (buffer.getMagnitude (0, 0, 64), 0.0f);
        }
        if (channels == 3)
        {
            EXPECT_EQ (buffer.getMagnitude (2, 0, 64), 0.0f) << "a third channel keeps the cleared silence";
        }
    }
}
