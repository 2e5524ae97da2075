/*
 * Runs the instrument's audio path. prepareToPlay prepares every filter, the two delay lines and
 * the reverb for the host's sample rate and block size, and sets each filter's type. processBlock
 * then turns the MIDI and the parameters into stereo output. Each block reads fresh voice, effect
 * and chain settings and compares them with the previous block's, and SilenceWatch decides whether
 * the cleared buffer can stand as the block. Otherwise the voices are rendered in stretches of at
 * most maxStretchLength samples, each passing through normalisation, distortion and cabinet, and
 * the feedback delay; the filter pass and reverb then run over the whole block.
 */
#include "ZyrvaneAudioProcessor.h"

#include "MidiHandling.h"
#include "VoiceRenderer.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"

#include <algorithm>

namespace
{
    // The delay lines' memory is allocated when they are prepared but, fresh
    // from the system, not yet backed by pages: the first write to each page
    // would stop the audio thread for the kernel. Writing a sample marks the
    // line as holding something, and clearing it then writes every sample.
    void touchDelayMemory (EffectDelayLine& line)
    {
        line.pushSample (0, 0.0f);
        line.reset();
    }

    // Gives the largest magnitude over all channels from each channel's minimum and maximum; a
    // buffer with no channels gives 0.
    float loudestSample (const juce::AudioBuffer<float>& buffer) noexcept
    {
        float loudest = 0.0f;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (channel), buffer.getNumSamples());
            // Negating the minimum gives its magnitude: a channel ranging from -0.7 to 0.4
            // contributes 0.7.
            loudest = std::max ({ loudest, -range.getStart(), range.getEnd() });
        }

        return loudest;
    }
}

ZyrvaneAudioProcessor::ZyrvaneAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "Zyrvane", createParameterLayout()),
      parameterSources (findParameterSources (apvts))
{
}

ZyrvaneAudioProcessor::~ZyrvaneAudioProcessor() = default;

const juce::String ZyrvaneAudioProcessor::getName() const { return "Zyrvane V1.27"; }

void ZyrvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    currentSampleRate = sampleRate;
    resetVoices (voices);

    // Each filter and delay line handles a single channel, hence the channel count 1. A negative
    // block size from the host is clamped to 0 before the unsigned conversion.
    const juce::dsp::ProcessSpec spec { sampleRate, static_cast<juce::uint32> (juce::jmax (0, maximumExpectedSamplesPerBlock)), 1 };

    // The left and right filters of each pair are separate one-channel objects, given the same
    // type below.
    for (auto* f : { &lowPassLeft, &lowPassRight, &highPassLeft, &highPassRight, &cabBandLeft,
                     &cabBandRight, &cabLowLeft, &cabLowRight, &cabHighLeft, &cabHighRight })
        f->prepare (spec);

    using Type = juce::dsp::StateVariableTPTFilterType;
    lowPassLeft.setType (Type::lowpass);
    lowPassRight.setType (Type::lowpass);
    highPassLeft.setType (Type::highpass);
    highPassRight.setType (Type::highpass);
    cabBandLeft.setType (Type::bandpass);
    cabBandRight.setType (Type::bandpass);
    cabLowLeft.setType (Type::lowpass);
    cabLowRight.setType (Type::lowpass);
    cabHighLeft.setType (Type::highpass);
    cabHighRight.setType (Type::highpass);

    delayLineLeft.prepare (spec);
    delayLineRight.prepare (spec);
    touchDelayMemory (delayLineLeft);
    touchDelayMemory (delayLineRight);

    delayToneLeft.prepare (spec);
    delayToneRight.prepare (spec);
    delayToneLeft.setType (Type::lowpass);
    delayToneRight.setType (Type::lowpass);

    reverb.prepare (spec);
    reverb.reset();

    silenceWatch.reset (sampleRate, maximumDelaySamples + 2);
}

void ZyrvaneAudioProcessor::releaseResources() {}

void ZyrvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    // Cleared first, so that a block which returns early below outputs silence.
    buffer.clear();
    applyMidiBuffer (voices, midi);

    const auto voiceSettings = readVoiceSettings (parameterSources.voice);
    const auto effects = readEffectSettings (parameterSources.effects);
    const auto sampleRate = static_cast<float> (currentSampleRate);
    const int numSamples = buffer.getNumSamples();

    auto filterPass = filterPassFilters();
    auto cabinet = cabinetFilters();
    auto delay = feedbackDelayPath();
    // True when the chain parameters differ from the previous block's; together with the two
    // snapshots this decides settingsChanged.
    const bool chainChanged = setUpChainForBlock (parameterSources.chain, sampleRate, filterPass, cabinet, delay);

    // Taken after the MIDI is applied, so a note starting in this block keeps the block from being
    // skipped.
    const bool voiceSounds = std::any_of (voices.begin(), voices.end(), [] (const Voice& v) { return v.active; });
    const bool settingsChanged = chainChanged || ! (voiceSettings == lastVoiceSettings) || ! (effects == lastEffectSettings);
    // Stored even when the block is then skipped, so the next block compares against these values.
    lastVoiceSettings = voiceSettings;
    lastEffectSettings = effects;

    // Fallen silent for good, and nothing has come to change that: the
    // cleared block is the block (see SilenceWatch).
    if (silenceWatch.isSilent() && ! voiceSounds && ! settingsChanged)
        return;

    // Worked out once per block, and only after the early return, so a skipped block does no
    // planning.
    const auto distortion = DistortionShape::fromSettings (effects);
    const auto voicePlan = planVoiceRendering (voiceSettings, sampleRate);

    // Only channels the buffer really has are written. A one-channel buffer
    // gets the left side of the chain; the right side still runs through
    // the delay, so its echoes stay consistent, but is not heard.
    const int numChannels = buffer.getNumChannels();
    float* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    float* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;
    // The largest value processFeedbackDelay reports over all stretches, handed to SilenceWatch
    // along with the loudest output sample.
    float loudestDelayWrite = 0.0f;

    // Each stretch goes through every stage before the next stretch starts.
    for (int start = 0; start < numSamples; start += maxStretchLength)
    {
        // The last stretch takes whatever remains: a block of 2.5 stretch lengths gives two full
        // stretches and a half one.
        const int length = std::min (maxStretchLength, numSamples - start);
        auto& stretch = voiceStretch;
        float* l = stretch.left.data();
        float* r = stretch.right.data();

        // Writes fresh voice sums into the stretch; the stages below then change them in place.
        renderVoices (voices, voicePlan, stretch, length);
        normaliseVoiceSum (stretch, length);

        if (effects.distortionOn)
            processDistortionCabinet (l, r, length, distortion, cabinet, cabinetScratch);

        // Called for every stretch, whether or not the delay is on, with the flag passed as an
        // argument.
        loudestDelayWrite = std::max (loudestDelayWrite,
                                      processFeedbackDelay (l, r, length, effects.feedback, effects.delayMix, effects.delayOn, delay));

        // The master gain is applied as the stretch is copied out, so the filter pass and reverb
        // work on the scaled signal.
        if (left != nullptr)
            for (int i = 0; i < length; ++i)
                left[start + i] = l[i] * effects.master;

        if (right != nullptr)
            for (int i = 0; i < length; ++i)
                right[start + i] = r[i] * effects.master;
    }

    // Unlike the stages above, the filter pass and reverb run once over the whole block.
    if (effects.filterOn)
        applyFilterPass (left, right, numSamples, effects.filterWet, filterPass);

    if (effects.reverbOn)
        applyReverb (reverb, readReverbParameters (parameterSources.reverb), buffer);

    // Records what this block began with and what it produced; isSilent at the start of the next
    // block depends on it.
    silenceWatch.blockRendered (voiceSounds, settingsChanged, loudestSample (buffer), loudestDelayWrite, numSamples);
}

FilterPassFilters ZyrvaneAudioProcessor::filterPassFilters() noexcept
{
    return { highPassLeft, lowPassLeft, highPassRight, lowPassRight };
}

CabinetFilters ZyrvaneAudioProcessor::cabinetFilters() noexcept
{
    return { cabLowLeft, cabLowRight, cabHighLeft, cabHighRight, cabBandLeft, cabBandRight };
}

FeedbackDelayPath ZyrvaneAudioProcessor::feedbackDelayPath() noexcept
{
    return { delayLineLeft, delayLineRight, delayToneLeft, delayToneRight };
}

double ZyrvaneAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool ZyrvaneAudioProcessor::acceptsMidi() const { return true; }
bool ZyrvaneAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* ZyrvaneAudioProcessor::createEditor() { return new ZyrvaneAudioProcessorEditor (*this); }
bool ZyrvaneAudioProcessor::hasEditor() const { return true; }

int ZyrvaneAudioProcessor::getNumPrograms() { return 1; }
int ZyrvaneAudioProcessor::getCurrentProgram() { return 0; }
void ZyrvaneAudioProcessor::setCurrentProgram (int) {}
const juce::String ZyrvaneAudioProcessor::getProgramName (int) { return {}; }
void ZyrvaneAudioProcessor::changeProgramName (int, const juce::String&) {}

bool ZyrvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Accepts only a layout with no input and a stereo output, matching the single output bus the
    // constructor declares.
    if (layouts.getMainInputChannelSet().size() != 0)
        return false;

    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
