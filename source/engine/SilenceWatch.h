#pragma once

#include <juce_core/juce_core.h>

// Tells when the instrument has fallen silent for good, so that its blocks
// can skip all their work until a note or a changed setting arrives.
//
// Silent means: no voice sounds, no setting the blocks read has moved, the
// output has stayed below outputLevel for settleSeconds, and nothing louder
// than delayLevel has been written into the delay lines for as long as they
// can hold. What a silent block then leaves out is far below the 1e-5 a
// sample may differ from rendering every stage every time:
// - the delay lines can give back at most delayLevel * (1 + 0.85 + 0.85^2
//   + ...), under 7e-7;
// - the filters, fed nothing audible for that long, have died away (the
//   slowest, a 20 Hz low-pass at the highest resonance, falls by a factor of
//   e every 15 ms);
// - the reverb has fallen from full scale by far more than 1e-8 (its longest
//   comb feeds back at most 0.958 every 37 ms). It never quite reaches zero:
//   the rounding it does to keep denormals away leaves it circling at a few
//   times 1e-7, which the output level bounds.
// A stage switched off stays as it is while the blocks are skipped, as it
// would while they ran, and switching it on is a change that ends the
// silence.
class SilenceWatch
{
public:
    static constexpr float outputLevel = 1.0e-6f;
    static constexpr float delayLevel = 1.0e-7f;
    static constexpr double settleSeconds = 20.0;

    // Forgets everything: after preparing, nothing is known to be silent.
    void reset (double sampleRate, int delayCapacity) noexcept;

    // After a rendered block: whether a voice sounded in it, whether a
    // setting differed from the block before, the loudest output sample and
    // the loudest sample written into either delay line.
    void blockRendered (bool voiceSounded, bool settingsChanged, float loudestOutput,
                        float loudestDelayWrite, int numSamples) noexcept;

    bool isSilent() const noexcept;

private:
    juce::int64 quietSamples = 0;      // output and settings still for this long, no voice
    juce::int64 quietDelayWrites = 0;  // samples since the last audible write into a delay line
    juce::int64 settleSamples = 0;
    juce::int64 delayCapacitySamples = 0;
};
