#pragma once

#include "editor/EditorLayout.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// What the pictures print where. The rectangles, the scaling to the 1000 by
// 750 window, the knob sizes and the lamp areas all come from the editor
// itself, so every knob bezel, button face and switch lies under its control.
namespace artwork::layout
{
    constexpr int pageWidth = EditorLayout::designWidth;
    constexpr int pageHeight = EditorLayout::designHeight;
    constexpr int windowWidth = EditorLayout::editorWidth;
    constexpr int windowHeight = EditorLayout::editorHeight;
    constexpr float designPerWindowPixel = 1.448f;  // the same on both axes

    // The metal panel inside the frame, in design pixels.
    const juce::Rectangle<int> panel { 58, 58, 1332, 972 };

    struct KnobSpot
    {
        const char* parameterId;
        juce::Rectangle<int> rect;
        const char* caption;
        bool bipolar;          // scale with a centre mark
        const char* lowMark;   // printed at the lower left of the scale, or nullptr
        const char* highMark;  // printed at the lower right
    };

    struct ButtonSpot
    {
        int index;
        juce::Rectangle<int> rect;
    };

    std::vector<KnobSpot> oscillatorKnobs();
    std::vector<KnobSpot> volumeEnvelopeKnobs();
    std::vector<KnobSpot> pitchEnvelopeKnobs();
    std::vector<KnobSpot> effectsKnobs();

    // The design rectangle of one of the editor's buttons.
    juce::Rectangle<int> buttonRect (int buttonIndex);

    // Buttons 0 to 8: three waveform buttons per oscillator band.
    juce::Rectangle<int> waveformButton (int oscillator, int waveform);
    inline const juce::Rectangle<int> envelopeButton = buttonRect (ZyrvaneAudioProcessorEditor::envelopePageButton);
    inline const juce::Rectangle<int> effectsButton = buttonRect (ZyrvaneAudioProcessorEditor::effectsPageButton);
    inline const juce::Rectangle<int> presetsButton = buttonRect (ZyrvaneAudioProcessorEditor::presetsButton);
    inline const juce::Rectangle<int> volumeViewButton = buttonRect (ZyrvaneAudioProcessorEditor::volumeEnvelopeButton);
    inline const juce::Rectangle<int> pitchViewButton = buttonRect (ZyrvaneAudioProcessorEditor::pitchEnvelopeButton);
    inline const juce::Rectangle<int> envelopeBackButton = buttonRect (ZyrvaneAudioProcessorEditor::envelopeBackButton);
    inline const juce::Rectangle<int> effectsBackButton = buttonRect (ZyrvaneAudioProcessorEditor::effectsBackButton);
    juce::Rectangle<int> effectSwitch (int band);  // bands 0 to 3: distortion, delay, reverb, filter

    // The bottom frame's strip that the editor letters with the creator line.
    const juce::Rectangle<int> creatorStrip { 1098, 1050, 338, 32 };

    // The editor's integer scaling of a design rectangle to window pixels.
    juce::Rectangle<int> toWindow (juce::Rectangle<int> design);

    // Where the editor centres its knob picture, in design pixels (continuous).
    juce::Point<float> drawnKnobCentre (juce::Rectangle<int> design);

    // The knob picture's drawn size in window pixels (the look-and-feel's size rules).
    int drawnKnobSize (juce::Rectangle<int> design, const juce::String& parameterId);

    // The areas a lit button's glow and bright core cover, in design pixels.
    juce::Rectangle<float> litGlowArea (juce::Rectangle<int> design);
    juce::Rectangle<float> litCoreArea (juce::Rectangle<int> design);
}  // namespace artwork::layout
