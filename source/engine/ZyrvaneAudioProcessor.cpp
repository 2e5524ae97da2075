#include "ZyrvaneAudioProcessor.h"

#include "MidiHandling.h"
#include "VoiceRenderer.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"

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

    const juce::dsp::ProcessSpec spec { sampleRate, static_cast<juce::uint32> (juce::jmax (0, maximumExpectedSamplesPerBlock)), 1 };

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

    delayToneLeft.prepare (spec);
    delayToneRight.prepare (spec);
    delayToneLeft.setType (Type::lowpass);
    delayToneRight.setType (Type::lowpass);

    reverb.prepare (spec);
    reverb.reset();
}

void ZyrvaneAudioProcessor::releaseResources() {}

void ZyrvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();
    applyMidiBuffer (voices, midi);

    const auto voiceSettings = readVoiceSettings (parameterSources.voice);
    const auto effects = readEffectSettings (parameterSources.effects);
    const auto sampleRate = static_cast<float> (currentSampleRate);
    const int numSamples = buffer.getNumSamples();

    auto filterPass = filterPassFilters();
    auto cabinet = cabinetFilters();
    auto delay = feedbackDelayPath();
    setUpChainForBlock (parameterSources.chain, sampleRate, filterPass, cabinet, delay);

    const auto distortion = DistortionShape::fromSettings (effects);
    const auto voicePlan = planVoiceRendering (voiceSettings, sampleRate);

    // Only channels the buffer really has are written. A one-channel buffer
    // gets the left side of the chain; the right side still runs through
    // the delay, so its echoes stay consistent, but is not heard.
    const int numChannels = buffer.getNumChannels();
    float* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    float* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    // Each stretch goes through every stage before the next stretch starts.
    for (int start = 0; start < numSamples; start += maxStretchLength)
    {
        const int length = std::min (maxStretchLength, numSamples - start);
        auto& stretch = voiceStretch;
        float* l = stretch.left.data();
        float* r = stretch.right.data();

        renderVoices (voices, voicePlan, stretch, length);
        normaliseVoiceSum (stretch, length);

        if (effects.distortionOn)
            processDistortionCabinet (l, r, length, distortion, cabinet, cabinetScratch);

        processFeedbackDelay (l, r, length, effects.feedback, effects.delayMix, effects.delayOn, delay);

        if (left != nullptr)
            for (int i = 0; i < length; ++i)
                left[start + i] = l[i] * effects.master;

        if (right != nullptr)
            for (int i = 0; i < length; ++i)
                right[start + i] = r[i] * effects.master;
    }

    if (effects.filterOn)
        applyFilterPass (left, right, numSamples, effects.filterWet, filterPass);

    if (effects.reverbOn)
        applyReverb (reverb, readReverbParameters (parameterSources.reverb), buffer);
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
    if (layouts.getMainInputChannelSet().size() != 0)
        return false;

    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
