#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter holding NaN sounds as its default. The framework's
// attachments hand a NaN on to their controls as it is: a knob would be
// drawn at a NaN angle and stay there when dragged, a switch would show
// off. These make both show the default instead; neither writes the
// parameter.

// Sets the knob's value-change callback: a NaN value becomes the knob's
// double-click value, which its slider attachment sets to the parameter's
// default. Call it before attaching the knob, so that it covers the value
// the attachment shows first.
void showDefaultForNaN (juce::Slider& knob);

// Keeps a switch at its parameter's default while the parameter holds NaN.
// A NaN arriving while the switch is off gives its button attachment
// nothing to change, so this follows the parameter as well as the button's
// state: whichever of the two updates comes last, the lamp ends at the
// default. Make it after the switch's attachment; destroy it before the
// button.
class SwitchDefaultForNaN
{
public:
    SwitchDefaultForNaN (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~SwitchDefaultForNaN();

private:
    void showDefaultIfNaN();

    juce::RangedAudioParameter& parameter;
    juce::Button& button;
    const bool defaultOn;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (SwitchDefaultForNaN)
};
