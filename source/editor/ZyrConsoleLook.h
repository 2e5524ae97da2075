#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel: knobs drawn from the knob picture (or a
// vector knob when there is none), toggled-on buttons lit as amber lamps,
// and the few button captions the page pictures do not print.
class ZyrConsoleLook : public juce::LookAndFeel_V4
{
public:
    ZyrConsoleLook() = default;
    ~ZyrConsoleLook() override;

    // Decodes the knob PNG and prepares the two knob images from it. When
    // the bytes do not decode both images stay empty and every knob is
    // drawn as the vector knob.
    void prepareKnobImages (const void* pngData, size_t numBytes);

    const juce::Image& getKnobImageLarge() const noexcept { return knobImageLarge; }
    const juce::Image& getKnobImageSmall() const noexcept { return knobImageSmall; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    // Knobs whose smaller side is at least this many pixels use the large image.
    static constexpr int largeKnobMinimumSide = 145;

    // The knob image drawn for a knob of the given size (possibly empty).
    const juce::Image& knobImageFor (int width, int height) const noexcept;

    // Drawn size of the knob picture before the name adjustment, from the
    // smaller side of the knob's bounds.
    static int baseKnobSize (int smallerSide) noexcept;

    // Extra pixels for a knob, from its name (its parameter ID), so that
    // each knob covers the knob printed on its page.
    static int knobSizeAdjustment (const juce::String& knobName);

    // The faint glow and the bright core of a lit button of the given size,
    // in the button's own coordinates.
    static juce::Rectangle<float> lampGlowArea (int buttonWidth, int buttonHeight) noexcept;
    static juce::Rectangle<float> lampCoreArea (int buttonWidth, int buttonHeight) noexcept;

    // The vector knob, drawn when the chosen knob image is empty.
    static void drawFallbackKnob (juce::Graphics&, juce::Rectangle<float> area, float angle);

private:
    juce::Image knobImageLarge;
    juce::Image knobImageSmall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZyrConsoleLook)
};
