#pragma once

#include "Typefaces.h"

#include <juce_graphics/juce_graphics.h>

// The four page pictures, 1448 by 1086, RGB without alpha.
namespace artwork::pages
{
    juce::Image drawOscillatorPage (const Typefaces& fonts);
    juce::Image drawVolumeEnvelopePage (const Typefaces& fonts);
    juce::Image drawPitchEnvelopePage (const Typefaces& fonts);
    juce::Image drawEffectsPage (const Typefaces& fonts);
}  // namespace artwork::pages
