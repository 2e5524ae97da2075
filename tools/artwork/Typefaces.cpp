/*
 * Loads three typefaces from font files under a given folder and builds fonts from them at a
 * requested height and tracking. loadFrom reads each file into memory and hands the bytes to JUCE
 * to create a typeface, then reports every one that failed by its full path. The three font makers
 * only wrap whichever typeface pointer loadFrom last stored, so they should be called after it.
 */
#include "Typefaces.h"

namespace artwork
{
    static juce::Typeface::Ptr loadTypeface (const juce::File& file)
    {
        juce::MemoryBlock data;

        // An unreadable or empty file gives a null pointer, which loadFrom then reports as
        // missing.
        if (! file.loadFileAsData (data) || data.getSize() == 0)
            return nullptr;

        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    juce::String Typefaces::loadFrom (const juce::File& folder)
    {
        const auto legendFile = folder.getChildFile ("RobotoCondensed-Bold.ttf");
        const auto lightFile = folder.getChildFile ("RobotoCondensed-Regular.ttf");
        const auto logoFile = folder.getChildFile ("RobotoTTF/Roboto-BlackItalic.ttf");

        // Each call replaces all three pointers, so a failed load leaves that slot null rather
        // than keeping an earlier typeface.
        legend = loadTypeface (legendFile);
        legendLight = loadTypeface (lightFile);
        logo = loadTypeface (logoFile);

        juce::StringArray missing;

        // All three slots are checked even after a failure, so the message names every missing
        // file, for example "cannot load a, b".
        for (auto [face, file] : { std::pair { legend.get(), legendFile }, { legendLight.get(), lightFile }, { logo.get(), logoFile } })
            if (face == nullptr)
                missing.add (file.getFullPathName());

        return missing.isEmpty() ? juce::String() : "cannot load " + missing.joinIntoString (", ");
    }

    static juce::Font makeFont (const juce::Typeface::Ptr& face, float height, float tracking)
    {
        // The tracking value goes to JUCE as its extra kerning factor; the default of 0 leaves the
        // face's own spacing.
        return juce::Font (face).withHeight (height).withExtraKerningFactor (tracking);
    }

    juce::Font Typefaces::legendFont (float height, float tracking) const { return makeFont (legend, height, tracking); }
    juce::Font Typefaces::lightFont (float height, float tracking) const { return makeFont (legendLight, height, tracking); }
    juce::Font Typefaces::logoFont (float height, float tracking) const { return makeFont (logo, height, tracking); }
}  // namespace artwork
