#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;

    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    bool isNaN (const EditorFixture& f, const char* id) { return std::isnan (f.rawValue (id)); }

    // Presses the knob, drags it to the right and lets go, as a user does.
    void dragRight (juce::Slider& knob, float pixels)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto start = knob.getLocalBounds().getCentre().toFloat();
        const auto end = start + juce::Point<float> (pixels, 0.0f);
        const auto now = juce::Time::getCurrentTime();

        auto event = [&] (juce::Point<float> at, bool dragged) {
            return juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY, &knob, &knob, now, start, now, 1, dragged);
        };

        knob.mouseDown (event (start, false));
        knob.mouseDrag (event (end, true));
        knob.mouseUp (event (end, true));
    }
}

TEST (EditorWithNaN, OpensShowingEveryParameterAtItsDefault)
{
    EditorFixture atDefaults;
    EditorFixture withNaN;

    // A host can hand NaN to any parameter. A choice does not keep it (the
    // framework rounds it to an index), so the waveforms' raw values are
    // given the NaN directly.
    for (auto* parameter : withNaN.processor.getParameters())
        parameter->setValueNotifyingHost (notANumber);

    for (auto* id : { "o1wave", "o2wave", "o3wave" })
        withNaN.processor.apvts.getRawParameterValue (id)->store (notANumber);

    withNaN.reopen();
    auto& editor = *withNaN.editor;

    // Sine, sine, square, and every effect switch on.
    EXPECT_EQ (litWaveformButtons (editor), (std::vector<int> { 0, 3, 7 }));

    for (int i = Editor::firstEffectSwitch; i < Editor::firstEffectSwitch + 4; ++i)
        EXPECT_TRUE (editor.getButton (i).getToggleState()) << "switch " << i;

    // Every view paints exactly as a fresh instance's does.
    for (auto view : allViews)
    {
        SCOPED_TRACE (nameOf (view));
        showView (editor, view);
        showView (*atDefaults.editor, view);
        const auto shown = render (editor), expected = render (*atDefaults.editor);
        ASSERT_EQ (shown.getBounds(), expected.getBounds());
        EXPECT_EQ (countDifferentPixels (shown, expected), 0);
    }

    // Showing the default wrote nothing back.
    EXPECT_TRUE (isNaN (withNaN, "o1wave"));
    EXPECT_TRUE (isNaN (withNaN, "delaytime"));
    EXPECT_TRUE (isNaN (withNaN, "revon"));
}

TEST (EditorWithNaN, OpenControlsFollowANaNToTheDefaultAndStillWork)
{
    EditorFixture f;
    auto& editor = *f.editor;
    auto& delayTimeKnob = editor.getKnob (31);
    auto& delaySwitch = editor.getButton (Editor::firstEffectSwitch + 1);
    auto& reverbSwitch = editor.getButton (Editor::firstEffectSwitch + 2);
    ASSERT_EQ (delayTimeKnob.getName(), "delaytime");

    auto& delayTime = f.parameter ("delaytime");
    auto& delayOn = f.parameter ("delayon");
    delayTime.setValueNotifyingHost (delayTime.convertTo0to1 (0.1f));
    delayOn.setValueNotifyingHost (0.0f);
    dispatchPendingMessages();
    ASSERT_FALSE (delaySwitch.getToggleState());

    // From the message thread, and from another thread as automation comes.
    // The delay switch was off, so its attachment has nothing to change;
    // the reverb switch was on, so its attachment turns it off first.
    delayTime.setValueNotifyingHost (notANumber);
    std::thread ([&] { delayOn.setValueNotifyingHost (notANumber); })
        .join();
    std::thread ([&] { f.parameter ("revon").setValueNotifyingHost (notANumber); })
        .join();
    dispatchPendingMessages();

    EXPECT_EQ (delayTimeKnob.getValue(), delayTime.convertFrom0to1 (delayTime.getDefaultValue()));
    EXPECT_TRUE (delaySwitch.getToggleState());
    EXPECT_TRUE (reverbSwitch.getToggleState());
    EXPECT_TRUE (isNaN (f, "delaytime"));
    EXPECT_TRUE (isNaN (f, "delayon"));

    // Dragged by a tenth of its full 250-pixel travel, the knob turns from
    // the default it shows; a click turns the lit switch off.
    editor.selectPage (2);
    dragRight (delayTimeKnob, 25.0f);
    EXPECT_NEAR (f.rawValue ("delaytime"), 0.436f + 0.078f, 0.002f);

    EditorFixture::click (delaySwitch);
    EXPECT_FALSE (delaySwitch.getToggleState());
    EXPECT_EQ (f.rawValue ("delayon"), 0.0f);
}
