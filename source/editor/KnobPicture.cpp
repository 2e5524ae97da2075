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

        // A pixel is outside when the single-precision hypot of its offsets
        // exceeds the radius. hypot is within an ulp or so of the true
        // distance, so only pixels within a hair of the circle need it; the
        // rest are decided on the exact squared distance.
        const double surelyInside = juce::square ((double) radius * (1.0 - 1.0e-5));
        const double surelyOutside = juce::square ((double) radius * (1.0 + 1.0e-5));

        auto isOutsideCircle = [&] (float dx, float dy) {
            const double squaredDistance = (double) dx * (double) dx + (double) dy * (double) dy;

            if (squaredDistance < surelyInside)
                return false;

            if (squaredDistance > surelyOutside)
                return true;

            return std::hypot (dx, dy) > radius;
        };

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

                const bool isBackground = pixel.getRed() >= backgroundLevel
                                       && pixel.getGreen() >= backgroundLevel
                                       && pixel.getBlue() >= backgroundLevel;

                if (isOutsideCircle (centreX - (float) x, dy) || isBackground)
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
