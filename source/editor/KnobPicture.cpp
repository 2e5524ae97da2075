#include "KnobPicture.h"

#include <cmath>

namespace KnobPicture
{
    juce::Image prepare (const juce::Image& decodedPicture)
    {
        const int croppedWidth = juce::jmax (0, decodedPicture.getWidth() - 2 * cropMargin);
        const int croppedHeight = juce::jmax (0, decodedPicture.getHeight() - 2 * cropMargin);

        const auto cropped = decodedPicture.getClippedImage ({ cropMargin, cropMargin, croppedWidth, croppedHeight });

        // A picture of 50 pixels or less on a side leaves nothing to draw;
        // an empty image here would later be scaled by an infinite factor.
        if (! cropped.isValid())
            return {};

        juce::Image result (juce::Image::ARGB, croppedWidth, croppedHeight, true);

        const float centreX = (float) croppedWidth * 0.5f;
        const float centreY = (float) croppedHeight * 0.5f;
        const float radius = (float) croppedWidth * circleRadiusFactor;

        // One bitmap lock per image instead of one per pixel; the pixel
        // conversions are the same ones Image::getPixelAt and setPixelAt use,
        // so the result is identical pixel for pixel.
        const juce::Image::BitmapData source (cropped, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData destination (result, juce::Image::BitmapData::writeOnly);

        // Neighbouring pixels of a photograph often share a colour, so the
        // last darkening is remembered rather than recomputed.
        juce::Colour lastInput, lastDarkened;
        bool haveLast = false;

        for (int y = 0; y < croppedHeight; ++y)
        {
            const float dy = centreY - (float) y;

            for (int x = 0; x < croppedWidth; ++x)
            {
                const auto pixel = source.getPixelColour (x, y);
                const float distance = std::hypot (centreX - (float) x, dy);

                const bool isBackground = pixel.getRed() >= backgroundLevel
                                       && pixel.getGreen() >= backgroundLevel
                                       && pixel.getBlue() >= backgroundLevel;

                if (distance > radius || isBackground)
                {
                    destination.setPixelColour (x, y, pixel.withAlpha ((juce::uint8) 0));
                    continue;
                }

                if (! haveLast || pixel != lastInput)
                {
                    lastInput = pixel;
                    lastDarkened = pixel.withMultipliedBrightness (darkening);
                    haveLast = true;
                }

                destination.setPixelColour (x, y, lastDarkened);
            }
        }

        return result;
    }
}
