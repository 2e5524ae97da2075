/*
 * Builds the editor's controls in a fixed order, and their positions in knobs and buttons are the
 * indices used by layout placements and getButton. The constructor decodes the four page pictures
 * and the knob picture. It attaches knobs and switches to the processor's parameters, then sizes
 * the editor and runs the first layout. The destructor tears everything down in dependency order:
 * first the callbacks and attachments, then each control's look reference, then the controls, and
 * the look last.
 */
#include "ZyrvaneAudioProcessorEditor.h"

#include "EditorLayout.h"
#include "engine/ParameterIds.h"
#include "engine/ZyrvaneAudioProcessor.h"

namespace
{
    // Colours stored on the controls. The console look draws knobs and lit
    // buttons in its own colours, so these only matter to other looks.
    const juce::Colour transparent { 0x00000000 };
    // Only the alpha differs between these fills; the hue is the same amber.
    const juce::Colour knobFill { 0x4cffa23c };
    const juce::Colour waveformLit { 0x47ffa23c };
    const juce::Colour switchLit { 0x73ffa23c };
    const juce::Colour pageButtonLit { 0x38ffa23c };

    // This order fixes the knob indices that follow the nine oscillator knobs (3 oscillators ×
    // level, detune, pan).
    constexpr const char* knobParameterIdsAfterOscillators[] {
        ParameterIds::ampdelay, ParameterIds::ampattack, ParameterIds::amphold,
        ParameterIds::ampdecay, ParameterIds::ampsustain, ParameterIds::amprelease,
        ParameterIds::amptensionA, ParameterIds::amptensionD, ParameterIds::amptensionR,
        ParameterIds::pitchdelay, ParameterIds::pitchattack, ParameterIds::pitchhold,
        ParameterIds::pitchdecay, ParameterIds::pitchsustain, ParameterIds::pitchrelease,
        ParameterIds::pitchtensionA, ParameterIds::pitchtensionD, ParameterIds::pitchtensionR,
        ParameterIds::pitchdepth,
        ParameterIds::drive, ParameterIds::cab, ParameterIds::distwet,
        ParameterIds::delaytime, ParameterIds::feedback, ParameterIds::cutoff, ParameterIds::delay,
        ParameterIds::revsize, ParameterIds::revtime, ParameterIds::revwet,
        ParameterIds::hpf, ParameterIds::lpf, ParameterIds::filterwet
    };

    juce::Image decode (const EditorArtwork::Picture& picture)
    {
        // A picture that does not decode gives an invalid image, and paint then leaves that page
        // black.
        return juce::ImageFileFormat::loadFrom (picture.data, picture.size);
    }
}

// Delegates with the embedded artwork, so the second constructor can be given other pictures.
ZyrvaneAudioProcessorEditor::ZyrvaneAudioProcessorEditor (ZyrvaneAudioProcessor& p)
    : ZyrvaneAudioProcessorEditor (p, EditorArtwork::embedded())
{
}

ZyrvaneAudioProcessorEditor::ZyrvaneAudioProcessorEditor (ZyrvaneAudioProcessor& p, const EditorArtwork& artwork)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      consoleLook (std::make_unique<ZyrConsoleLook>())
{
    // The editor and every control refuse keyboard focus, so mouse clicks never take focus.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    oscillatorPageImage = decode (artwork.oscillatorPage);
    volumeEnvelopePageImage = decode (artwork.volumeEnvelopePage);
    pitchEnvelopePageImage = decode (artwork.pitchEnvelopePage);
    effectsPageImage = decode (artwork.effectsPage);

    // If the knob bytes do not decode, every knob is drawn as the vector knob.
    consoleLook->prepareKnobImages (artwork.knob.data, artwork.knob.size);

    // The order is oscillator-major: level, detune and pan of oscillator 1 are knobs 0 to 2, and
    // oscillator 3's pan is knob 8.
    for (int osc = 1; osc <= 3; ++osc)
        for (auto* suffix : { "level", "detune", "pan" })
            addKnob (ParameterIds::forOscillator (osc, suffix));

    for (auto* id : knobParameterIdsAfterOscillators)
        addKnob (id);

    // Only checked in debug builds. The layout indices assume this exact count.
    jassert (knobs.size() == numKnobs);

    for (int osc = 1; osc <= 3; ++osc)
    {
        // Waveform buttons take button indices 0 to 8 in oscillator-major order. Radio group 100 +
        // osc makes each oscillator's three buttons mutually exclusive.
        for (int wave = 0; wave < 3; ++wave)
        {
            auto& button = *buttons.emplace_back (std::make_unique<juce::TextButton> (juce::String()));
            button.setClickingTogglesState (true);
            prepareControl (button);
            button.setRadioGroupId (100 + osc);
            button.setColour (juce::TextButton::buttonColourId, transparent);
            button.setColour (juce::TextButton::buttonOnColourId, waveformLit);
            // A click writes the wave parameter through selectWaveform; these buttons have no
            // parameter attachment.
            button.onClick = [this, osc, wave] { selectWaveform (osc, wave); };
            addAndMakeVisible (button);
        }
    }

    // This runs only after all nine waveform buttons exist, because syncWaveformButtons reaches
    // them through getButton.
    for (int osc = 1; osc <= 3; ++osc)
        syncWaveformButtons (osc);

    // These four switches have no caption; their state comes from ButtonAttachment.
    for (auto* id : { ParameterIds::diston, ParameterIds::delayon, ParameterIds::revon, ParameterIds::filteron })
        addToggle (id, {});

    // The two "<" buttons are separate controls with the same target page, each at its own index.
    addPageButton ("ENVELOPE", EditorLayout::envelopePage);
    addPageButton ("FX", EditorLayout::effectsPage);
    addPlainButton ("VOLUME ENV", [this] { showVolumeEnvelopePage(); });
    addPlainButton ("PITCH ENV", [this] { showPitchEnvelopePage(); });
    addPageButton ("<", EditorLayout::oscillatorPage);
    addPageButton ("<", EditorLayout::oscillatorPage);

    // PRESETS is added last, which is what makes buttons.back() refer to it.
    addPlainButton ("PRESETS", [this] { showPresetMenu(); });
    buttons.back()->setColour (juce::TextButton::buttonColourId, transparent);

    jassert (buttons.size() == numButtons);

    // Only now that every control exists may the layout pass run.
    setResizable (false, false);
    // setSize runs resized only when the size changes, so the explicit call below makes sure a
    // layout pass runs.
    setSize (EditorLayout::editorWidth, EditorLayout::editorHeight);

    resized();
    repaint();
}

ZyrvaneAudioProcessorEditor::~ZyrvaneAudioProcessorEditor()
{
    // Clearing the callbacks first means no lambda capturing this can run while the editor is
    // being torn down.
    for (auto& button : buttons)
        button->onClick = nullptr;

    // The attachments listen to the processor's parameters and to the
    // controls, so they go before either.
    switchDefaults.clear();
    // switchDefaults are cleared before toggleAttachments, and both are cleared before the buttons
    // they point at.
    toggleAttachments.clear();
    knobAttachments.clear();

    // Every control drops its reference to the look before the look goes.
    for (auto& knob : knobs)
        knob->setLookAndFeel (nullptr);

    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);

    buttons.clear();
    knobs.clear();
    // The look goes last, after no control refers to it any more.
    consoleLook.reset();
}

//==============================================================================
void ZyrvaneAudioProcessorEditor::prepareControl (juce::Component& control)
{
    // Every control shares the single look owned by consoleLook.
    control.setLookAndFeel (consoleLook.get());
    control.setWantsKeyboardFocus (false);
    control.setMouseClickGrabsKeyboardFocus (false);
}

void ZyrvaneAudioProcessorEditor::addKnob (const juce::String& parameterId)
{
    auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    knob->setName (parameterId);
    // The TextBoxBelow given to the constructor is replaced here, so no knob shows a value box.
    knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    prepareControl (*knob);
    knob->setColour (juce::Slider::rotarySliderFillColourId, knobFill);
    knob->setColour (juce::Slider::rotarySliderOutlineColourId, transparent);
    showDefaultForNaN (*knob);

    // The attachment is made after the knob is set up and takes its range and value from the
    // parameter.
    knobAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        audioProcessor.apvts, parameterId, *knob));

    addAndMakeVisible (*knob);
    knobs.push_back (std::move (knob));
}

void ZyrvaneAudioProcessorEditor::addToggle (const juce::String& parameterId, const juce::String& caption)
{
    auto button = std::make_unique<juce::TextButton> (caption);
    button->setClickingTogglesState (true);
    prepareControl (*button);
    button->setColour (juce::TextButton::buttonColourId, transparent);
    button->setColour (juce::TextButton::buttonOnColourId, switchLit);

    toggleAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        audioProcessor.apvts, parameterId, *button));

    // A SwitchDefaultForNaN is made only when the parameter exists, so switchDefaults can hold
    // fewer entries than toggleAttachments.
    if (auto* parameter = audioProcessor.apvts.getParameter (parameterId))
        switchDefaults.push_back (std::make_unique<SwitchDefaultForNaN> (*parameter, *button));

    addAndMakeVisible (*button);
    buttons.push_back (std::move (button));
}

void ZyrvaneAudioProcessorEditor::addPageButton (const juce::String& caption, int page)
{
    auto button = std::make_unique<juce::TextButton> (caption);
    prepareControl (*button);
    button->setColour (juce::TextButton::buttonColourId, transparent);
    button->setColour (juce::TextButton::buttonOnColourId, pageButtonLit);
    // Page buttons do not toggle; a click only changes currentPage through selectPage.
    button->onClick = [this, page] { selectPage (page); };

    addAndMakeVisible (*button);
    buttons.push_back (std::move (button));
}

void ZyrvaneAudioProcessorEditor::addPlainButton (const juce::String& caption, std::function<void()> onClick)
{
    auto button = std::make_unique<juce::TextButton> (caption);
    prepareControl (*button);
    // Plain buttons keep the look's default colours. Only PRESETS has its colour set afterwards,
    // by the constructor.
    button->onClick = std::move (onClick);

    addAndMakeVisible (*button);
    buttons.push_back (std::move (button));
}
