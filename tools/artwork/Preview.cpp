/*
 * Rebuilds what the editor will show for one page, so the artwork can be checked without running
 * the editor. prepareKnob turns the raw knob picture into a round, darkened, transparent-backed
 * image, and composite uses it. composite stretches the page picture to the window, draws a small
 * or large knob image rotated to each knob's default value, adds a glow over the buttons lit on
 * that page, and paints the captions the editor draws.
 */
#include "Preview.h"

#include "DesignLayout.h"

#include <cmath>

namespace artwork::preview
{
juce::Image prepareKnob (const juce::Image& picture, int size)
{
    // Trims a 25 pixel border from every side. The clamps keep the crop from going negative on
    // pictures narrower or shorter than 50 pixels.
    const auto crop = picture.getClippedImage ({ 25, 25, juce::jmax (0, picture.getWidth() - 50), juce::jmax (0, picture.getHeight() - 50) });
    const auto cw = crop.getWidth(), ch = crop.getHeight();
    juce::Image processed (juce::Image::ARGB, cw, ch, true);

    const float cx = static_cast<float> (cw) * 0.5f, cy = static_cast<float> (ch) * 0.5f, r = static_cast<float> (cw) * 0.495f;

    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
        {
            auto c = crop.getPixelAt (x, y);
            const auto d = std::hypot (cx - static_cast<float> (x), cy - static_cast<float> (y));

            // Pixels outside the inscribed circle, or nearly white in all three channels, become
            // transparent. Every other pixel is kept and darkened to 84% brightness.
            if (d > r || (c.getRed() >= 245 && c.getGreen() >= 245 && c.getBlue() >= 245))
                c = c.withAlpha ((juce::uint8) 0);
            else
                c = c.withMultipliedBrightness (0.84f);

            processed.setPixelAt (x, y, c);
        }

    return processed.rescaled (size, size, juce::Graphics::highResamplingQuality);
}

namespace
{
struct Glow
{
    juce::Rectangle<int> design;
};

// Insets the window rectangle by 5 pixels and fills it with a faint rounded glow. A brighter core
// is centred inside it: with gw = 100 the core starts 27 pixels in and is 46 wide, and with gh =
// 40 it starts 15.2 down and is 9.6 high.
void drawGlow (juce::Graphics& g, juce::Rectangle<int> design)
{
    const auto w = layout::toWindow (design).toFloat();
    const auto gw = juce::jmax (0.0f, w.getWidth() - 10.0f), gh = juce::jmax (0.0f, w.getHeight() - 10.0f);
    g.setColour (juce::Colour (0x4CFFBD55));
    g.fillRoundedRectangle (w.getX() + 5.0f, w.getY() + 5.0f, gw, gh, 5.0f);
    g.setColour (juce::Colour (0xADFFD082));
    g.fillRoundedRectangle (w.getX() + 5.0f + 0.27f * gw, w.getY() + 5.0f + 0.38f * gh,
                            juce::jmax (0.0f, gw - 0.54f * gw), juce::jmax (0.0f, gh - 0.76f * gh), 3.0f);
}
} // namespace

juce::Image composite (const PageView& view, const juce::Image& knobPicture)
{
    // Both sizes are prepared once per call. Each knob then picks one by its window size.
    const auto small = prepareKnob (knobPicture, 104);
    const auto large = prepareKnob (knobPicture, 156);

    juce::Image out (juce::Image::RGB, layout::windowWidth, layout::windowHeight, true);
    juce::Graphics g (out);
    g.fillAll (juce::Colours::black);
    g.drawImage (view.picture, out.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    std::vector<layout::KnobSpot> knobs;
    std::vector<juce::Rectangle<int>> lit;

    switch (view.page)
    {
        case 0:
            knobs = layout::oscillatorKnobs();
            lit = { layout::waveformButton (0, 0), layout::waveformButton (1, 0), layout::waveformButton (2, 1) };
            break;
        case 1: knobs = layout::volumeEnvelopeKnobs(); break;
        case 2: knobs = layout::pitchEnvelopeKnobs(); break;
        default:
            knobs = layout::effectsKnobs();
            for (int band = 0; band < 4; ++band)
                lit.push_back (layout::effectSwitch (band));
            break;
    }

    for (const auto& spot : knobs)
    {
        const auto w = layout::toWindow (spot.rect);
        const auto m = juce::jmin (w.getWidth(), w.getHeight());
        // A knob whose shorter window side is under 145 pixels uses the 104 pixel image, otherwise
        // the 156 pixel one.
        const auto& image = m < 145 ? small : large;
        const auto s = static_cast<float> (layout::drawnKnobSize (spot.rect, spot.parameterId));
        const auto position = (spot.defaultValue - spot.minimum) / (spot.maximum - spot.minimum);
        const auto pi = juce::MathConstants<float>::pi;
        // The sweep runs from 1.2π at the minimum to 2.8π at the maximum. A default halfway
        // through the range gives position 0.5 and an angle of 2π.
        const auto angle = 1.2f * pi + position * (2.8f * pi - 1.2f * pi);
        const auto cx = static_cast<float> (w.getX()) + 4.0f + juce::jmax (0.0f, static_cast<float> (w.getWidth()) - 8.0f) * 0.5f;
        const auto cy = static_cast<float> (w.getY()) + 4.0f + juce::jmax (0.0f, static_cast<float> (w.getHeight()) - 8.0f) * 0.5f;

        // Restores the transform after each knob so the rotations do not pile up.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::rotation (angle, cx, cy));
        g.drawImage (image, { cx - s * 0.5f, cy - s * 0.5f, s, s }, juce::RectanglePlacement::stretchToFit);
    }

    for (auto rect : lit)
        drawGlow (g, rect);

    if (view.page == 0)
    {
        g.setColour (juce::Colour (0xD9E1D6C1));
        g.setFont (juce::Font (14.0f, juce::Font::bold));
        // Adding the position back to the zero-origin rectangle rebuilds the button's own window
        // rectangle.
        g.drawFittedText ("PRESETS", layout::toWindow (layout::presetsButton).withZeroOrigin() + layout::toWindow (layout::presetsButton).getPosition(),
                          juce::Justification::centred, 1, 0.0f);
    }

    // The caption box starts 8 pixels past three quarters of the width and ends 8 pixels short of
    // the right edge. It sits 25 pixels above the bottom and is 22 high.
    const auto q = 3 * layout::windowWidth / 4;
    g.setColour (juce::Colour (0xB8D0B48A));
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawFittedText ("CREATOR: Ombrel", { q + 8, layout::windowHeight - 25, juce::jmax (0, juce::jmax (0, layout::windowWidth - q) - 16), 22 },
                      juce::Justification::centredRight, 1, 0.0f);

    return out;
}
} // namespace artwork::preview
