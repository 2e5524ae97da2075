#pragma once

#include "DesignLayout.h"
#include "Raster.h"
#include "Typefaces.h"

// Draws the hardware parts the page pictures are made of: the textured metal
// panel in its frame, screws, dividing lines, painted legends, knob scales,
// push buttons, lamps, switches and the logo. Coordinates are design pixels.
namespace artwork
{
    enum class FrameStyle
    {
        wood,
        darkMetal
    };

    enum class Waveform
    {
        sine,
        square,
        saw
    };

    enum class Justify
    {
        left,
        centre,
        right
    };

    class PanelPainter
    {
    public:
        PanelPainter (Canvas& canvas, const Typefaces& fonts, std::uint32_t seed);

        void drawPanelAndFrame (FrameStyle style);
        void drawScrews();
        void drawDivider (float y, float fromX, float toX);

        // Painted legend: `anchor` is where the line of capitals is centred
        // vertically, and its left end, centre or right end horizontally.
        void drawLegend (const juce::String& text, const juce::Font& font, juce::Point<float> anchor,
                         Justify justify, Rgb paint);
        void drawTitle (const juce::String& text, juce::Point<float> leftCentre);

        // The printed knob: its shadow, its scale and its caption, fitted to the
        // knob picture the editor draws over it.
        void drawKnobScale (const layout::KnobSpot& spot);

        void drawWaveformButton (juce::Rectangle<int> rect, Waveform waveform, bool warmFace);
        void drawTextButton (juce::Rectangle<int> rect, const juce::String& caption, bool lit, float textHeight);
        void drawBackButton (juce::Rectangle<int> rect, float arrowSize);
        void drawIndicatorLamp (juce::Point<float> centre, float radius, Rgb colour);
        void drawLampHousing (juce::Point<float> centre);
        void drawSlideSwitch (juce::Rectangle<int> rect);
        void drawLogo (juce::Rectangle<int> area);

        static const Rgb paintColour;

    private:
        Mask textMask (const juce::String& text, const juce::Font& font, juce::Point<float> anchor, Justify justify) const;
        void paintLegendMask (const Mask& mask, Rgb paint);
        void drawButtonBody (juce::Rectangle<float> outer, float corner, Rgb face, bool lit);
        juce::Rectangle<float> buttonFace (juce::Rectangle<float> outer) const;

        Canvas& canvas;
        const Typefaces& fonts;
        std::uint32_t seed;
    };
}  // namespace artwork
