/*
 * Implements both NaN guards. The knob guard is only its value-change callback. The switch guard
 * reacts both to its parameter, through an attachment, and to the button's state changes.
 */
#include "DefaultForNaN.h"

#include "engine/ParameterSource.h"

#include <cmath>

void showDefaultForNaN (juce::Slider& knob)
{
    knob.onValueChange = [&knob] {
        if (std::isnan (knob.getValue()))
            knob.setValue (knob.getDoubleClickReturnValue(), juce::dontSendNotification);
    };
}

SwitchDefaultForNaN::SwitchDefaultForNaN (juce::RangedAudioParameter& p, juce::Button& b)
    : parameter (p),
      button (b),
      defaultOn (plainDefaultValue (p) > 0.5f),
      attachment (p, [this] (float) { showDefaultIfNaN(); })
{
    button.onStateChange = [this] { showDefaultIfNaN(); };
    // Runs the check once at construction, so a parameter already holding NaN shows its default at
    // once.
    attachment.sendInitialUpdate();
}

SwitchDefaultForNaN::~SwitchDefaultForNaN()
{
    button.onStateChange = nullptr;
}

void SwitchDefaultForNaN::showDefaultIfNaN()
{
    if (std::isnan (parameter.getValue()))
        button.setToggleState (defaultOn, juce::dontSendNotification);
}
