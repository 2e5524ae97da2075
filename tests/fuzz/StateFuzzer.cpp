// libFuzzer target: any bytes as a saved state, handed to a prepared
// processor as a host hands over a project's state. Each input is restored,
// played, saved, restored from that save and saved again; the target aborts
// with a message on a sound that is not finite, a parameter outside its
// range, or a save that does not give back the parameter values it was made
// from. The sanitizers report everything else, and libFuzzer's -timeout a
// restore that hangs.

#include "engine/StateTextGate.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;

    [[noreturn]] void fail (const char* what, const juce::String& detail = {})
    {
        std::fprintf (stderr, "\n==== state fuzzer: %s %s\n", what, detail.toRawUTF8());
        std::abort();
    }

    struct Fixture
    {
        juce::ScopedJuceInitialiser_GUI framework;
        ZyrvaneAudioProcessor processor;
        juce::MemoryBlock initialState;

        Fixture()
        {
            processor.prepareToPlay (sampleRate, blockSize);
            processor.getStateInformation (initialState);
        }
    };

    Fixture& fixture()
    {
        static Fixture f;
        return f;
    }

    std::vector<float> parameterValues (ZyrvaneAudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            const auto& range = ranged->getNormalisableRange();
            const float value = processor.apvts.getRawParameterValue (ranged->getParameterID())->load();

            if (! (value >= range.start && value <= range.end))
                fail ("parameter out of its range:", ranged->getParameterID() + " = " + juce::String (value));

            values.push_back (value);
        }

        return values;
    }

    void restore (ZyrvaneAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    juce::MemoryBlock save (ZyrvaneAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void play (ZyrvaneAudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 3);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize / 2);
        midi.addEvent (juce::MidiMessage::noteOff (1, 67), blockSize - 1);
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    fail ("sample not finite at", juce::String (channel) + ":" + juce::String (i));
    }
}

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    auto& f = fixture();
    auto& processor = f.processor;

    // Every input starts from the same parameters.
    restore (processor, f.initialState);

    processor.setStateInformation (data, (int) size);
    const auto restored = parameterValues (processor);
    play (processor);

    const auto first = save (processor);

    // A save must be readable by the restore.
    if (! isSafeStateText (first.getData(), (int) first.getSize()))
        fail ("the restore refuses the plug-in's own save");

    restore (processor, first);

    if (parameterValues (processor) != restored)
        fail ("restoring the save changed a parameter value");

    const auto second = save (processor);
    restore (processor, second);

    if (parameterValues (processor) != restored)
        fail ("the second save differs from the first in a parameter value");

    return 0;
}
