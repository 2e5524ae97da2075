#pragma once

#include <juce_graphics/juce_graphics.h>

// Turns the decoded knob photograph into a knob that can be drawn over a
// page: the margin around the knob is cropped, the white background and
// everything outside the knob's circle become transparent, and the knob
// itself is darkened to sit with the panel artwork.
namespace KnobPicture
{
    // Pixels cropped off every edge of the photograph.
    inline constexpr int cropMargin = 25;

    // Radius of the kept circle, as a fraction of the cropped width.
    inline constexpr float circleRadiusFactor = 0.495f;

    // A pixel whose red, green and blue are all at least this bright is
    // background and becomes transparent.
    inline constexpr int backgroundLevel = 245;

    // HSB brightness factor applied to every kept pixel.
    inline constexpr float darkening = 0.84f;

    // Sizes of the two prepared knob images, in pixels.
    inline constexpr int largeImageSize = 156;
    inline constexpr int smallImageSize = 104;

    // Returns the cropped, cut-out and darkened picture as an ARGB image of
    // the cropped size, or a null image when nothing is left after cropping.
    juce::Image prepare (const juce::Image& decodedPicture);
}
