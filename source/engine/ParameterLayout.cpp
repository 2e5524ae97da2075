/*
 * Builds the processor's host parameter list. For each oscillator it adds a wave choice and six
 * float controls, then the glide and poly switches, four effect switches, the amp and pitch
 * envelopes, and the effect and master controls. Two local lambdas push a float or a bool
 * parameter with a version 0 ID into one vector of unique pointers. The finished vector's contents
 * are handed to the returned ParameterLayout in that same order.
 */
#include "ParameterIds.h"
#include "ZyrvaneAudioProcessor.h"

// The host parameters. Their order here is the host's parameter index,
// so parameters are only ever appended, never moved.
juce::AudioProcessorValueTreeState::ParameterLayout ZyrvaneAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;

    // Each float parameter gets a linear range (skew 1) stepped at 0.001. Its default is given in
    // plain units inside min..max.
    auto addFloatParameter = [&parameters] (const juce::String& id, const juce::String& name,
                                            float min, float max, float defaultValue) {
        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { id, 0 }, name,
            juce::NormalisableRange<float> (min, max, 0.001f, 1.0f), defaultValue));
    };

    auto addSwitch = [&parameters] (const juce::String& id, const juce::String& name, bool defaultValue) {
        parameters.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue));
    };

    constexpr const char* tensionStages[] { "A", "D", "R" };
    // Indexed by oscillator number minus one. Oscillator 1 starts at level 0.041, pan 0.247 and
    // pitch 12; oscillator 3 starts centred with pitch 0.
    constexpr float levelDefaults[] { 0.041f, 0.305f, 0.298f };
    constexpr float panDefaults[] { 0.247f, -0.393f, 0.0f };
    constexpr float pitchDefaults[] { 12.0f, 7.0f, 0.0f };

    for (int n = 1; n <= 3; ++n)
    {
        // Converts the 1-based oscillator number into an index for the default arrays.
        const auto i = static_cast<size_t> (n - 1);
        // The wave choice is added first, so each oscillator's seven parameters sit together:
        // wave, level, pan, detune, rate, time, depth. Oscillator 3 defaults to index 1 (SQUARE);
        // the others default to 0 (SINE).
        parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { ParameterIds::forOscillator (n, "wave"), 0 },
            "OSC " + juce::String (n) + " WAVE",
            juce::StringArray { "SINE", "SQUARE", "SAW" },
            n == 3 ? 1 : 0));

        addFloatParameter (ParameterIds::forOscillator (n, "level"), "OSC LEVEL", 0.0f, 1.0f, levelDefaults[i]);
        addFloatParameter (ParameterIds::forOscillator (n, "pan"), "OSC PAN", -1.0f, 1.0f, panDefaults[i]);
        addFloatParameter (ParameterIds::forOscillator (n, "detune"), "OSC PITCH", -12.0f, 12.0f, pitchDefaults[i]);
        addFloatParameter (ParameterIds::forOscillator (n, "rate"), "VIB RATE", 0.0f, 20.0f, 0.0f);
        addFloatParameter (ParameterIds::forOscillator (n, "time"), "VIB TIME", 0.0f, 2.0f, 0.0f);
        addFloatParameter (ParameterIds::forOscillator (n, "depth"), "VIB DEPTH", 0.0f, 24.0f, 0.0f);
    }

    addSwitch (ParameterIds::glide, "GLIDE", false);
    addSwitch (ParameterIds::poly, "POLY", false);

    // Each of these four switches has its ID string as its display name, and all four start
    // switched on.
    for (auto* id : { ParameterIds::diston, ParameterIds::delayon, ParameterIds::revon, ParameterIds::filteron })
        addSwitch (id, id, true);

    addFloatParameter (ParameterIds::ampdelay, "AMP DELAY", 0.0f, 0.3f, 0.0f);
    addFloatParameter (ParameterIds::ampattack, "AMP ATTACK", 0.0f, 0.5f, 0.0f);
    addFloatParameter (ParameterIds::amphold, "AMP HOLD", 0.0f, 1.5f, 0.17f);
    addFloatParameter (ParameterIds::ampdecay, "AMP DECAY", 0.0f, 2.0f, 0.0f);
    addFloatParameter (ParameterIds::ampsustain, "AMP SUSTAIN TIME", 0.0f, 2.0f, 0.589f);
    addFloatParameter (ParameterIds::amprelease, "AMP RELEASE", 0.0f, 1.5f, 0.85f);

    // Composes "amptensionA", "amptensionD" and "amptensionR", matching the ParameterIds
    // constants. Each ranges from -0.9 to 0.9 with a default of 0.
    for (auto* stage : tensionStages)
        addFloatParameter (juce::String ("amptension") + stage, "AMP TENSION", -0.9f, 0.9f, 0.0f);

    addFloatParameter (ParameterIds::pitchdelay, "PITCH DELAY", 0.0f, 0.3f, 0.0f);
    addFloatParameter (ParameterIds::pitchattack, "PITCH ATTACK", 0.0f, 0.5f, 0.055f);
    addFloatParameter (ParameterIds::pitchhold, "PITCH HOLD", 0.0f, 1.5f, 0.497f);
    addFloatParameter (ParameterIds::pitchdecay, "PITCH DECAY", 0.0f, 2.0f, 0.475f);
    addFloatParameter (ParameterIds::pitchsustain, "PITCH SUSTAIN TIME", 0.0f, 2.0f, 0.205f);
    // The pitch release range starts at 0.001, where the amp release range starts at 0.
    addFloatParameter (ParameterIds::pitchrelease, "PITCH RELEASE", 0.001f, 1.5f, 0.147f);

    constexpr float pitchTensionDefaults[] { 0.9f, 0.0f, 0.4f };

    // Follows the stage order of tensionStages, so A defaults to 0.9, D to 0 and R to 0.4.
    for (size_t i = 0; i < 3; ++i)
        addFloatParameter (juce::String ("pitchtension") + tensionStages[i], "PITCH TENSION", -0.9f, 0.9f, pitchTensionDefaults[i]);

    addFloatParameter (ParameterIds::pitchdepth, "PITCH DEPTH", -24.0f, 24.0f, 12.0f);

    addFloatParameter (ParameterIds::cab, "CAB AMOUNT", 0.0f, 1.0f, 1.0f);
    addFloatParameter (ParameterIds::distwet, "DIST WET", 0.0f, 1.0f, 1.0f);
    addFloatParameter (ParameterIds::drive, "DRIVE", 0.0f, 1.0f, 1.0f);
    addFloatParameter (ParameterIds::delay, "DELAY MIX", 0.0f, 1.0f, 0.734f);
    addFloatParameter (ParameterIds::delaytime, "DELAY TIME", 0.02f, 0.8f, 0.436f);
    addFloatParameter (ParameterIds::feedback, "FEEDBACK", 0.0f, 0.85f, 0.6f);
    addFloatParameter (ParameterIds::cutoff, "DELAY CUTOFF", 0.0f, 1.0f, 0.758f);
    addFloatParameter (ParameterIds::revsize, "REVERB SIZE", 0.0f, 1.0f, 0.8f);
    addFloatParameter (ParameterIds::revtime, "REVERB TIME", 0.05f, 5.0f, 4.4f);
    addFloatParameter (ParameterIds::revwet, "REVERB WET", 0.0f, 1.0f, 1.0f);
    // HPF and LPF take their defaults in the same plain units as their ranges. With 0.001 steps,
    // 748.228 and 614.72 fall on the step grid.
    addFloatParameter (ParameterIds::hpf, "HPF", 300.0f, 4000.0f, 748.228f);
    addFloatParameter (ParameterIds::lpf, "LPF", 20.0f, 1000.0f, 614.72f);
    addFloatParameter (ParameterIds::filterwet, "FILTER WET", 0.0f, 1.0f, 1.0f);
    addFloatParameter (ParameterIds::res, "RESONANCE", 0.1f, 0.95f, 0.65f);
    addFloatParameter (ParameterIds::envmod, "FILTER ENV", 0.0f, 1.0f, 0.55f);
    addFloatParameter (ParameterIds::master, "MASTER", 0.0f, 1.0f, 0.75f);

    // The layout takes each parameter in vector order, and that order becomes the host's parameter
    // index.
    return { parameters.begin(), parameters.end() };
}
