#pragma once

#include "ChainSetup.h"
#include "ParameterSources.h"
#include "SilenceWatch.h"
#include "Voice.h"
#include "VoiceRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The plug-in instance: the parameter store, eight voices and the effects
// chain, all held by value. The editor reaches the engine only through
// `apvts`.
class ZyrvaneAudioProcessor : public juce::AudioProcessor
{
public:
    ZyrvaneAudioProcessor();
    ~ZyrvaneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Whether the instrument has fallen silent for good and its blocks skip
    // their work until a note or a changed setting arrives (for tests and
    // benchmarks).
    bool isResting() const noexcept { return silenceWatch.isSilent(); }

    juce::AudioProcessorValueTreeState apvts;
    double currentSampleRate = 44100.0;
    VoiceArray voices;

    EffectFilter lowPassLeft, lowPassRight;
    EffectFilter highPassLeft, highPassRight;
    EffectFilter cabBandLeft, cabBandRight;
    EffectFilter cabLowLeft, cabLowRight;
    EffectFilter cabHighLeft, cabHighRight;
    EffectDelayLine delayLineLeft { maximumDelaySamples }, delayLineRight { maximumDelaySamples };
    EffectFilter delayToneLeft, delayToneRight;
    juce::dsp::Reverb reverb;

private:
    // Working space of the sample loop, kept here so that the audio thread
    // writes only to memory that construction has already touched.
    VoiceStretch voiceStretch;
    CabinetScratch cabinetScratch;

    // The settings of the block before, and what tells when the blocks can
    // skip their work.
    VoiceSettings lastVoiceSettings;
    EffectSettings lastEffectSettings;
    SilenceWatch silenceWatch;

    // Views of the members each stage works on, in the order the stage steps them.
    FilterPassFilters filterPassFilters() noexcept;
    CabinetFilters cabinetFilters() noexcept;
    FeedbackDelayPath feedbackDelayPath() noexcept;

    // The parameters processBlock reads, looked up once after `apvts` is built.
    ParameterSources parameterSources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZyrvaneAudioProcessor)
};
