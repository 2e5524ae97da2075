#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the editor places its controls on the 1448 by 1086 design grid, and
// how it scales them to its fixed 1000 by 750 window. The pictures print every
// knob bezel, button face and switch under these rectangles.
namespace artwork::layout
{
constexpr int pageWidth = 1448;
constexpr int pageHeight = 1086;
constexpr int windowWidth = 1000;
constexpr int windowHeight = 750;
constexpr float designPerWindowPixel = 1.448f; // the same on both axes

// The metal panel inside the frame, in design pixels.
const juce::Rectangle<int> panel { 58, 58, 1332, 972 };

struct KnobSpot
{
    const char* parameterId;
    juce::Rectangle<int> rect;
    const char* caption;
    bool bipolar;               // scale with a centre mark
    const char* lowMark;        // printed at the lower left of the scale, or nullptr
    const char* highMark;       // printed at the lower right
    float minimum, maximum, defaultValue; // for previews only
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

// Buttons 0 to 8: three waveform buttons per oscillator band.
juce::Rectangle<int> waveformButton (int oscillator, int waveform);
const juce::Rectangle<int> envelopeButton { 1185, 150, 155, 95 };
const juce::Rectangle<int> effectsButton { 1185, 265, 155, 95 };
const juce::Rectangle<int> presetsButton { 1010, 35, 190, 45 };
const juce::Rectangle<int> volumeViewButton { 245, 115, 275, 100 };
const juce::Rectangle<int> pitchViewButton { 575, 115, 275, 100 };
const juce::Rectangle<int> envelopeBackButton { 900, 115, 275, 100 };
const juce::Rectangle<int> effectsBackButton { 1230, 85, 100, 60 };
juce::Rectangle<int> effectSwitch (int band); // bands 0 to 3: distortion, delay, reverb, filter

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
} // namespace artwork::layout
