#pragma once

#include <juce_graphics/juce_graphics.h>

// The knob picture: a top view of a control knob on a plain near-white
// background, 800 by 800 pixels, pointer at 12 o'clock.
namespace artwork::knob
{
    constexpr int pictureSize = 800;
    constexpr float centre = 400.0f;             // continuous picture coordinates
    constexpr float skirtRadius = 338.0f;        // tips of the scalloped rubber skirt
    constexpr float skirtValleyRadius = 314.0f;  // bottoms of the scallops
    constexpr float capRadius = 280.0f;          // the brushed metal cap
    constexpr int scallops = 18;
    constexpr int backgroundLevel = 254;

    // The square the editor keeps after cropping 25 pixels off every edge.
    constexpr float croppedSize = 750.0f;

    // ARGB, every pixel opaque.
    juce::Image drawPicture();
}  // namespace artwork::knob
