#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;

    const char* const knobIds[Editor::numKnobs] {
        "o1level", "o1detune", "o1pan", "o2level", "o2detune", "o2pan", "o3level", "o3detune", "o3pan",
        "ampdelay", "ampattack", "amphold", "ampdecay", "ampsustain", "amprelease",
        "amptensionA", "amptensionD", "amptensionR",
        "pitchdelay", "pitchattack", "pitchhold", "pitchdecay", "pitchsustain", "pitchrelease",
        "pitchtensionA", "pitchtensionD", "pitchtensionR", "pitchdepth",
        "drive", "cab", "distwet", "delaytime", "feedback", "cutoff", "delay",
        "revsize", "revtime", "revwet", "hpf", "lpf", "filterwet"
    };

    struct ButtonExpectation
    {
        const char* caption;
        bool toggles;
        int radioGroup;
    };

    const ButtonExpectation buttonExpectations[Editor::numButtons] {
        { "", true, 101 },
        { "", true, 101 },
        { "", true, 101 },
        { "", true, 102 },
        { "", true, 102 },
        { "", true, 102 },
        { "", true, 103 },
        { "", true, 103 },
        { "", true, 103 },
        { "", true, 0 },
        { "", true, 0 },
        { "", true, 0 },
        { "", true, 0 },
        { "ENVELOPE", false, 0 },
        { "FX", false, 0 },
        { "VOLUME ENV", false, 0 },
        { "PITCH ENV", false, 0 },
        { "<", false, 0 },
        { "<", false, 0 },
        { "PRESETS", false, 0 },
    };

    const char* const switchIds[] { "diston", "delayon", "revon", "filteron" };

}

TEST (EditorControls, KnobsAreNamedAfterTheirParametersAndBoundToThem)
{
    EditorFixture f;

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        auto& knob = f.editor->getKnob (i);
        SCOPED_TRACE (knobIds[i]);

        EXPECT_EQ (knob.getName(), knobIds[i]);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (&knob.getLookAndFeel(), &f.editor->getConsoleLook());
        EXPECT_EQ (knob.getParentComponent(), f.editor.get());

        // The knob shows the parameter's range and value, and turning it sets the parameter.
        auto& parameter = f.parameter (knobIds[i]);
        const auto range = parameter.getNormalisableRange();
        EXPECT_FLOAT_EQ ((float) knob.getMinimum(), range.start);
        EXPECT_FLOAT_EQ ((float) knob.getMaximum(), range.end);
        EXPECT_FLOAT_EQ ((float) knob.getValue(), f.rawValue (knobIds[i]));

        const float target = range.convertFrom0to1 (0.25f);
        knob.setValue (target, juce::sendNotificationSync);
        EXPECT_NEAR (f.rawValue (knobIds[i]), target, 0.001f);
    }
}

TEST (EditorControls, ButtonsHaveTheirCaptionsAndGroups)
{
    EditorFixture f;

    for (int i = 0; i < Editor::numButtons; ++i)
    {
        const auto& expected = buttonExpectations[i];
        auto& button = f.editor->getButton (i);
        SCOPED_TRACE ("button " + juce::String (i));

        EXPECT_EQ (button.getButtonText(), expected.caption);
        EXPECT_EQ (button.getName(), expected.caption);
        EXPECT_EQ (button.getClickingTogglesState(), expected.toggles);
        EXPECT_EQ (button.getRadioGroupId(), expected.radioGroup);
        EXPECT_EQ (&button.getLookAndFeel(), &f.editor->getConsoleLook());
        EXPECT_EQ (button.getParentComponent(), f.editor.get());
    }

    // The editor holds exactly its 61 controls: no resize corner or anything else.
    EXPECT_EQ (f.editor->getNumChildComponents(), Editor::numKnobs + Editor::numButtons);
}

// The editor stores fill, outline and button colours on its controls, but
// its look draws knobs and lamps in colours of its own: whatever those
// stored colours are, the window looks the same.
TEST (EditorControls, TheColoursStoredOnTheControlsDoNotShow)
{
    EditorFixture f;
    auto& editor = *f.editor;

    // Some lamps lit and some not: oscillator 2 on saw, the delay switch off.
    editor.getButton (Editor::waveformButtonIndex (2, 2)).setToggleState (true, juce::sendNotificationSync);
    f.parameter ("delayon").setValueNotifyingHost (0.0f);

    std::vector<juce::Image> before;
    for (auto view : allViews)
    {
        showView (editor, view);
        before.push_back (render (editor));
    }

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        editor.getKnob (i).setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
        editor.getKnob (i).setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::lime);
    }

    for (int i = 0; i < Editor::numButtons; ++i)
    {
        editor.getButton (i).setColour (juce::TextButton::buttonColourId, juce::Colours::blue);
        editor.getButton (i).setColour (juce::TextButton::buttonOnColourId, juce::Colours::magenta);
    }

    for (size_t v = 0; v < std::size (allViews); ++v)
    {
        SCOPED_TRACE (nameOf (allViews[v]));
        showView (editor, allViews[v]);
        const auto after = render (editor);

        ASSERT_EQ (after.getBounds(), before[v].getBounds());
        EXPECT_EQ (countDifferentPixels (after, before[v]), 0);
    }
}

TEST (EditorControls, EffectSwitchesAreBoundToTheirParameters)
{
    EditorFixture f;

    for (int i = 0; i < 4; ++i)
    {
        auto& button = f.editor->getButton (Editor::firstEffectSwitch + i);
        SCOPED_TRACE (switchIds[i]);

        EXPECT_TRUE (button.getToggleState());  // every switch defaults to on

        EditorFixture::click (button);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_EQ (f.rawValue (switchIds[i]), 0.0f);

        EditorFixture::click (button);
        EXPECT_TRUE (button.getToggleState());
        EXPECT_EQ (f.rawValue (switchIds[i]), 1.0f);
    }

    // Switching one does not touch the others.
    f.editor->getButton (10).setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (f.rawValue ("delayon"), 0.0f);
    EXPECT_EQ (f.rawValue ("diston"), 1.0f);
    EXPECT_EQ (f.rawValue ("revon"), 1.0f);
}

TEST (EditorControls, KnobsAndSwitchesFollowTheHostFromAnyThread)
{
    EditorFixture f;
    auto& drive = f.editor->getKnob (28);
    auto& reverbSwitch = f.editor->getButton (11);

    // From the message thread the controls follow at once.
    f.parameter ("drive").setValueNotifyingHost (0.2f);
    f.parameter ("revon").setValueNotifyingHost (0.0f);
    EXPECT_NEAR (drive.getValue(), 0.2, 0.001);
    EXPECT_FALSE (reverbSwitch.getToggleState());

    // From another thread (host automation) they follow once the message thread runs.
    std::thread hostThread ([&] {
        f.parameter ("drive").setValueNotifyingHost (0.7f);
        f.parameter ("revon").setValueNotifyingHost (1.0f);
        f.parameter ("pitchdepth").setValueNotifyingHost (1.0f);
    });
    hostThread.join();
    dispatchPendingMessages();

    EXPECT_NEAR (drive.getValue(), 0.7, 0.001);
    EXPECT_TRUE (reverbSwitch.getToggleState());

    // Hidden knobs follow too: the pitch depth knob is not on the oscillator page.
    EXPECT_FALSE (f.editor->getKnob (27).isVisible());
    EXPECT_NEAR (f.editor->getKnob (27).getValue(), 24.0, 0.001);
}

TEST (EditorControls, WaveformButtonsAreLitFromTheParametersWhenTheEditorOpens)
{
    EditorFixture f;

    // Defaults: oscillators 1 and 2 sine, oscillator 3 square.
    EXPECT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 0, 3, 7 }));

    f.parameter ("o1wave").setValueNotifyingHost (1.0f);
    f.parameter ("o2wave").setValueNotifyingHost (0.5f);
    f.parameter ("o3wave").setValueNotifyingHost (0.0f);
    f.reopen();
    EXPECT_EQ (litWaveformButtons (*f.editor), (std::vector<int> { 2, 4, 6 }));

    // The raw value is truncated toward zero and limited to the three waveforms.
    const std::pair<float, int> cases[] { { 1.9f, 1 }, { 0.99f, 0 }, { -0.5f, 0 }, { -3.0f, 0 }, { 2.7f, 2 }, { 7.0f, 2 } };

    for (const auto& [raw, wave] : cases)
    {
        SCOPED_TRACE ("raw " + juce::String (raw));

        // A plain value off the parameter's steps can only be put straight into the store.
        f.processor.apvts.getRawParameterValue ("o2wave")->store (raw);
        f.reopen();

        for (int j = 0; j < 3; ++j)
            EXPECT_EQ (f.editor->getButton (3 + j).getToggleState(), j == wave) << "button " << 3 + j;
    }
}

TEST (EditorControls, WindowIsFixedAt1000By750)
{
    EditorFixture f;

    EXPECT_EQ (f.editor->getWidth(), 1000);
    EXPECT_EQ (f.editor->getHeight(), 750);
    EXPECT_FALSE (f.editor->isResizable());
    EXPECT_EQ (f.editor->resizableCorner, nullptr);
}

TEST (EditorControls, NoControlTakesKeyboardFocusWhenClicked)
{
    EditorFixture f;
    auto& editor = *f.editor;

    EXPECT_FALSE (editor.getWantsKeyboardFocus());
    EXPECT_FALSE (editor.getMouseClickGrabsKeyboardFocus());

    for (auto* child : editor.getChildren())
    {
        EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getName();
        EXPECT_FALSE (child->getMouseClickGrabsKeyboardFocus()) << child->getName();
    }

    // Real clicks through a window: on every visible control of every page.
    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    auto clickAt = [peer, time = juce::int64 (1000)] (juce::Point<int> position) mutable {
        const auto point = position.toFloat();
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, {}, 0.0f, 0.0f, time += 500);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, left, 1.0f, 0.0f, time += 10);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, {}, 0.0f, 0.0f, time += 10);
        dispatchPendingMessages();
    };

    for (int page : { 0, 1, 2 })
    {
        editor.selectPage (page);

        for (auto* child : editor.getChildren())
        {
            // PRESETS would open a menu; it has its own tests.
            if (! child->isVisible() || child == &editor.getButton (Editor::presetsButton))
                continue;

            // Clicking a page button changes the page; come back to this one.
            clickAt (child->getBounds().getCentre());
            editor.selectPage (page);

            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << "after clicking " << child->getName();
        }
    }

    // Clicks arrived: the effects page's first switch was clicked once above.
    EXPECT_EQ (f.rawValue ("diston"), 0.0f);

    editor.removeFromDesktop();
}

TEST (EditorControls, ManyEditorsOpenAndCloseOverOneProcessor)
{
    ZyrvaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    for (int i = 0; i < 10; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<Editor*> (editor.get()), nullptr);
        processor.processBlock (buffer, midi);
        midi.clear();
        processor.editorBeingDeleted (editor.get());
    }

    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    // The processor is untouched by the editors: its parameters still move.
    processor.apvts.getParameter ("drive")->setValueNotifyingHost (0.5f);
    EXPECT_NEAR (processor.apvts.getRawParameterValue ("drive")->load(), 0.5f, 0.001f);
}
