/*
 * Holds two knob images, prepared once from PNG bytes, and draws knobs and lit buttons for the
 * editor. drawRotarySlider picks the small or large image from the knob's smaller side. It sizes
 * the image from baseKnobSize plus knobSizeAdjustment, rotates it about the knob's centre, and
 * falls back to drawFallbackKnob while the picked image is empty. Buttons draw a background only
 * when toggled on, as a glow rectangle with a core inside it. Only three captions are drawn as
 * text.
 */
#include "ZyrConsoleLook.h"

#include "KnobPicture.h"

ZyrConsoleLook::~ZyrConsoleLook()
{
    knobImageSmall = {};
    knobImageLarge = {};
}

void ZyrConsoleLook::prepareKnobImages (const void* pngData, size_t numBytes)
{
    // When the bytes do not decode, or nothing is left after cropping, the early returns leave
    // both images exactly as they were.
    const auto decoded = juce::ImageFileFormat::loadFrom (pngData, numBytes);

    if (! decoded.isValid())
        return;

    const auto prepared = KnobPicture::prepare (decoded);

    if (! prepared.isValid())
        return;

    // Both sizes are resampled from the same prepared picture. drawRotarySlider still stretches
    // the chosen one to its own computed size.
    knobImageLarge = prepared.rescaled (KnobPicture::largeImageSize, KnobPicture::largeImageSize,
                                        juce::Graphics::highResamplingQuality);
    knobImageSmall = prepared.rescaled (KnobPicture::smallImageSize, KnobPicture::smallImageSize,
                                        juce::Graphics::highResamplingQuality);
}

//==============================================================================
void ZyrConsoleLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // Only a switched-on button shows anything: the page picture carries the
    // button face, so hover and press are deliberately invisible.
    if (! button.getToggleState())
        return;

    // The translucent glow is painted first and the brighter core over it.
    g.setColour (juce::Colour (0x4cffbd55));
    g.fillRoundedRectangle (lampGlowArea (button.getWidth(), button.getHeight()), 5.0f);

    g.setColour (juce::Colour (0xadffd082));
    g.fillRoundedRectangle (lampCoreArea (button.getWidth(), button.getHeight()), 3.0f);
}

juce::Rectangle<float> ZyrConsoleLook::lampGlowArea (int buttonWidth, int buttonHeight) noexcept
{
    // The glow is inset 5 px on every side and clamped at zero. For example, a 60×30 button gets a
    // glow of (5, 5, 50, 20).
    return { 5.0f, 5.0f, (float) juce::jmax (0, buttonWidth - 10), (float) juce::jmax (0, buttonHeight - 10) };
}

juce::Rectangle<float> ZyrConsoleLook::lampCoreArea (int buttonWidth, int buttonHeight) noexcept
{
    const auto glow = lampGlowArea (buttonWidth, buttonHeight);
    const auto width = glow.getWidth();
    const auto height = glow.getHeight();

    // The core starts 27% across and 38% down the glow and keeps 46% of its width and 24% of its
    // height. For a 50×20 glow that gives (18.5, 12.6, 23, 4.8). The 5.0f offsets match the glow's
    // fixed origin.
    return { 5.0f + 0.27f * width,
             5.0f + 0.38f * height,
             juce::jmax (0.0f, width - 0.54f * width),
             juce::jmax (0.0f, height - 0.76f * height) };
}

void ZyrConsoleLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto caption = button.getButtonText();

    juce::Colour colour;
    float fontHeight = 0.0f;

    // Captions are compared exactly, so any other text, including an empty caption, draws nothing.
    if (caption == "GLIDE" || caption == "POLY")
    {
        colour = juce::Colour (0xffe1d6c1);
        fontHeight = 15.0f;
    }
    else if (caption == "PRESETS")
    {
        colour = juce::Colour (0xd9e1d6c1);
        fontHeight = 14.0f;
    }
    else
    {
        // Every other caption is printed on the page picture.
        return;
    }

    g.setColour (colour);
    g.setFont (juce::Font (fontHeight, juce::Font::bold));
    g.drawFittedText (caption, 0, 0, button.getWidth(), button.getHeight(), juce::Justification::centred, 1, 0.0f);
}

//==============================================================================
int ZyrConsoleLook::baseKnobSize (int smallerSide) noexcept
{
    // The 145 to 164 band is larger than the two above it: the knobs of
    // that size are printed larger on their pages.
    if (smallerSide >= 180) return 126;
    // The bands are tested from the top down, so the first threshold met wins. For example, 170
    // gives 122, 150 gives 138 and 100 gives 56.
    if (smallerSide >= 165) return 122;
    if (smallerSide >= 145) return 138;
    if (smallerSide >= 135) return 88;
    if (smallerSide >= 120) return 78;
    return 56;
}

const juce::Image& ZyrConsoleLook::knobImageFor (int width, int height) const noexcept
{
    // The threshold is the same 145 at which baseKnobSize's larger band starts. A knob with a
    // smaller side of 144 uses the small image.
    return juce::jmin (width, height) < largeKnobMinimumSide ? knobImageSmall : knobImageLarge;
}

int ZyrConsoleLook::knobSizeAdjustment (const juce::String& knobName)
{
    // The checks run in order and the first match wins. A name ending in level or detune gets 24
    // even if it also starts with amp or pitch.
    if (knobName.endsWith ("level") || knobName.endsWith ("detune"))
        return 24;

    if (knobName.endsWith ("pan"))
        return 13;

    const bool isTension = knobName.contains ("tension");

    // For example, "amprelease" gets 39 and "amptensionA" gets 4. "pitchdepth" is excluded here
    // and from the 16 below, so it alone falls through to 0. Any other name, such as "drive", gets
    // 16.
    if ((knobName.startsWith ("amp") || knobName.startsWith ("pitch")) && ! isTension && knobName != "pitchdepth")
        return 39;

    if (isTension)
        return 4;

    if (knobName != "pitchdepth")
        return 16;

    return 0;
}

void ZyrConsoleLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                       juce::Slider& slider)
{
    // The angle is interpolated linearly: a position of 0.5 lands halfway between the start and
    // end angles.
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // A 4 px inset on each side, clamped so knobs narrower than 8 px give an empty area instead of
    // a negative one.
    const juce::Rectangle<float> area ((float) x + 4.0f,
                                       (float) y + 4.0f,
                                       (float) juce::jmax (0, width - 8),
                                       (float) juce::jmax (0, height - 8));
    const auto centre = area.getCentre();

    // The image is chosen from the raw bounds, while the drawn size comes separately from
    // baseKnobSize and the name.
    const auto& image = knobImageFor (width, height);

    if (! image.isValid())
    {
        drawFallbackKnob (g, area, angle);
        return;
    }

    // For example, 150×160 bounds on a knob named "drive" give 138 + 16 = 154 px. The 156 px large
    // image is then stretched to 154 px.
    const auto size = (float) (baseKnobSize (juce::jmin (width, height)) + knobSizeAdjustment (slider.getName()));

    // The saved state restores the transform when this scope ends, so the rotation does not carry
    // over to later painting.
    juce::Graphics::ScopedSaveState savedState (g);
    // The image is rotated about the area's centre and drawn centred on it, so it can extend past
    // the slider's bounds when size exceeds them.
    g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
    g.drawImage (image,
                 { centre.x - size / 2.0f, centre.y - size / 2.0f, size, size },
                 juce::RectanglePlacement::stretchToFit);
}

void ZyrConsoleLook::drawFallbackKnob (juce::Graphics& g, juce::Rectangle<float> area, float angle)
{
    const auto centre = area.getCentre();
    // The cap's radius is 42% of the area's smaller side, so a 100×80 area gives a radius of 33.6.
    const float radius = 0.42f * juce::jmin (area.getWidth(), area.getHeight());
    const juce::Rectangle<float> cap (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);

    // Shadow, then the rubber skirt.
    g.setColour (juce::Colour (0xdb080807));
    // The shadow reaches 17% of the radius beyond the cap and the skirt 8%. The skirt is painted
    // after the shadow so the shadow shows only as the outer ring.
    g.fillEllipse (cap.expanded (0.17f * radius));
    g.setColour (juce::Colour (0xff24211e));
    g.fillEllipse (cap.expanded (0.08f * radius));

    // Metal cap lit from the upper left.
    juce::ColourGradient capGradient (juce::Colour (0xfff1e8d5), centre.x - 0.45f * radius, centre.y - 0.58f * radius,
                                      juce::Colour (0xff45403a), centre.x + 0.7f * radius, centre.y + 0.8f * radius,
                                      false);
    // A mid stop at 0.48 keeps a neutral band between the light upper left and the dark lower
    // right.
    capGradient.addColour (0.48, juce::Colour (0xffa59b89));
    g.setGradientFill (capGradient);
    g.fillEllipse (cap);

    g.setColour (juce::Colour (0xff171513));
    // The dark outline is never thinner than 1.5 px, however small the knob.
    g.drawEllipse (cap, juce::jmax (0.06f * radius, 1.5f));

    g.setColour (juce::Colour (0x7afff7df));
    g.drawEllipse (cap.reduced (0.1f * radius), juce::jmax (0.025f * radius, 1.0f));

    // Machining marks; they stay put while the knob turns.
    g.setColour (juce::Colour (0x472a241f));

    // These marks use fixed angles that do not depend on angle, so they stay put while the pointer
    // turns.
    for (int i = 0; i < 7; ++i)
    {
        // The angles step by 0.91 rad, and the distance from the centre cycles through 26%, 38%
        // and 50% of the radius with i % 3.
        const float theta = 0.18f + 0.91f * (float) i;
        const float rho = (0.26f + 0.12f * (float) (i % 3)) * radius;
        const float px = centre.x + rho * std::cos (theta);
        const float py = centre.y + rho * std::sin (theta);

        g.drawLine (px - 0.075f * radius, py + 0.018f * radius,
                    px + 0.065f * radius, py - 0.014f * radius, 1.0f);
    }

    // Pointer, with a thin highlight one pixel to its right.
    const float pointerAngle = angle - juce::MathConstants<float>::halfPi;
    // Subtracting half pi makes angle 0 point straight up. With y growing downward, cos gives 0
    // and sin gives −1.
    const juce::Point<float> direction (std::cos (pointerAngle), std::sin (pointerAngle));
    // The pointer runs from 18% to 74% of the radius, leaving the centre of the cap clear.
    const auto inner = centre + direction * (0.18f * radius);
    const auto outer = centre + direction * (0.74f * radius);

    g.setColour (juce::Colour (0xff17120d));
    g.drawLine (inner.x, inner.y, outer.x, outer.y, juce::jmax (0.09f * radius, 2.0f));

    g.setColour (juce::Colour (0xc7fff3d0));
    // The highlight is offset only in x, so on a horizontal pointer it lies along the dark line
    // instead of beside it.
    g.drawLine (inner.x + 1.0f, inner.y, outer.x + 1.0f, outer.y, juce::jmax (0.024f * radius, 1.0f));
}
