#pragma once

#include <juce_graphics/juce_graphics.h>

// The typefaces the pictures are lettered with, loaded from the font files
// themselves (not looked up by name) so that every machine draws the same.
namespace artwork
{
    struct Typefaces
    {
        juce::Typeface::Ptr legend;       // condensed bold: captions and titles
        juce::Typeface::Ptr legendLight;  // condensed regular: small marks and the maker credit
        juce::Typeface::Ptr logo;         // heavy italic: the product name

        // Returns an empty string on success, otherwise what is missing.
        juce::String loadFrom (const juce::File& folder);

        juce::Font legendFont (float height, float tracking = 0.0f) const;
        juce::Font lightFont (float height, float tracking = 0.0f) const;
        juce::Font logoFont (float height, float tracking = 0.0f) const;
    };
}  // namespace artwork
