#pragma once

#include "DefaultForNaN.h"
#include "EditorArtwork.h"
#include "ZyrConsoleLook.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class ZyrvaneAudioProcessor;

// The plug-in window: a fixed 1000 by 750 editor showing one of three
// picture-backed pages (oscillators, envelopes, effects) with knobs and
// buttons over the printed controls. It touches nothing of the engine but
// the processor's parameter store.
class ZyrvaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ZyrvaneAudioProcessorEditor (ZyrvaneAudioProcessor&);

    // Builds the editor from the given picture bytes instead of the pictures
    // compiled into the module.
    ZyrvaneAudioProcessorEditor (ZyrvaneAudioProcessor&, const EditorArtwork&);

    ~ZyrvaneAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    // Page switching: the click handlers of the page and view buttons.
    void selectPage (int page);
    void showVolumeEnvelopePage();
    void showPitchEnvelopePage();

    //==============================================================================
    // Presets and waveform selection.
    void showPresetMenu();

    // Applies the chosen preset if the editor still exists and an item was
    // chosen (result 0 means the menu was dismissed).
    static void handlePresetMenuResult (juce::Component::SafePointer<ZyrvaneAudioProcessorEditor> editor, int result);

    // Writes preset 1 for id 1 and preset 2 for any other id.
    void applyPreset (int presetId);

    void selectWaveform (int osc, int wave);
    void syncWaveformButtons (int osc);

    // The menu the PRESETS button opens.
    static juce::PopupMenu createPresetMenu();

    //==============================================================================
    static constexpr int numKnobs = 41;
    static constexpr int numButtons = 20;

    // Button indexes.
    static constexpr int firstEffectSwitch = 9;
    static constexpr int envelopePageButton = 13;
    static constexpr int effectsPageButton = 14;
    static constexpr int volumeEnvelopeButton = 15;
    static constexpr int pitchEnvelopeButton = 16;
    static constexpr int envelopeBackButton = 17;
    static constexpr int effectsBackButton = 18;
    static constexpr int presetsButton = 19;

    static constexpr int waveformButtonIndex (int osc, int wave) noexcept { return 3 * (osc - 1) + wave; }

    // A control by its index in its list. The index must be in range; debug
    // builds check it, and nothing here throws.
    juce::Slider& getKnob (int index) const
    {
        jassert (juce::isPositiveAndBelow (index, (int) knobs.size()));
        return *knobs[(size_t) index];
    }

    juce::TextButton& getButton (int index) const
    {
        jassert (juce::isPositiveAndBelow (index, (int) buttons.size()));
        return *buttons[(size_t) index];
    }

    int getCurrentPage() const noexcept { return currentPage; }
    bool isPitchEnvelopeShown() const noexcept { return pitchEnvelopeShown; }
    const ZyrConsoleLook& getConsoleLook() const noexcept { return *consoleLook; }

    // The picture drawn behind the current page and view (possibly null).
    const juce::Image& getCurrentPageImage() const noexcept;

private:
    void addKnob (const juce::String& parameterId);
    void addToggle (const juce::String& parameterId, const juce::String& caption);
    void addPageButton (const juce::String& caption, int page);
    void addPlainButton (const juce::String& caption, std::function<void()> onClick);
    void prepareControl (juce::Component&);

    ZyrvaneAudioProcessor& audioProcessor;
    int currentPage = 0;
    bool pitchEnvelopeShown = false;

    std::unique_ptr<ZyrConsoleLook> consoleLook;

    juce::Image oscillatorPageImage;
    juce::Image volumeEnvelopePageImage;
    juce::Image pitchEnvelopePageImage;
    juce::Image effectsPageImage;

    std::vector<std::unique_ptr<juce::Slider>> knobs;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> knobAttachments;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> toggleAttachments;

    // One per effect switch: shows the default while the parameter is NaN.
    std::vector<std::unique_ptr<SwitchDefaultForNaN>> switchDefaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZyrvaneAudioProcessorEditor)
};
