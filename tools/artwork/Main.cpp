#include "KnobPicture.h"
#include "Pages.h"
#include "Typefaces.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

// zyrvane-artwork --out DIR [--fonts DIR]
//
// Draws the knob picture and the four page pictures and writes them to DIR
// under the names the plug-in compiles in. To see them in the editor, run
// zyrvane_snapshot with --pictures DIR.

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream);
}

juce::String argumentAfter (const juce::StringArray& args, const juce::String& flag)
{
    const auto index = args.indexOf (flag);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
}
} // namespace

int main (int argc, char* argv[])
{
    // Releases the framework's font caches and singletons when main returns.
    struct FrameworkShutdown
    {
        ~FrameworkShutdown()
        {
            juce::DeletedAtShutdown::deleteAll();
            juce::MessageManager::deleteInstance();
        }
    } frameworkShutdown;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Developer aid: cut a region out of a picture, optionally enlarged.
    // zyrvane-artwork --crop IN X Y W H OUT [SCALE]
    if (args[0] == "--crop" && args.size() >= 7)
    {
        const auto source = juce::ImageFileFormat::loadFrom (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));
        const juce::Rectangle<int> area (args[2].getIntValue(), args[3].getIntValue(), args[4].getIntValue(), args[5].getIntValue());
        const auto scale = args.size() > 7 ? args[7].getIntValue() : 1;
        const auto region = source.getClippedImage (area);
        const auto enlarged = region.rescaled (area.getWidth() * scale, area.getHeight() * scale, juce::Graphics::lowResamplingQuality);
        return writePng (enlarged, juce::File::getCurrentWorkingDirectory().getChildFile (args[6])) ? 0 : 1;
    }

    const auto outPath = argumentAfter (args, "--out");
    auto fontPath = argumentAfter (args, "--fonts");

    if (outPath.isEmpty())
    {
        std::cerr << "usage: zyrvane-artwork --out DIR [--fonts DIR]\n";
        return 2;
    }

    if (fontPath.isEmpty())
        fontPath = ZYRVANE_ARTWORK_DEFAULT_FONT_DIR;

    artwork::Typefaces fonts;
    const auto fontError = fonts.loadFrom (juce::File (fontPath));

    if (fontError.isNotEmpty())
    {
        std::cerr << "zyrvane-artwork: " << fontError << " (tools/setup.sh installs the font package)\n";
        return 1;
    }

    const auto started = juce::Time::getMillisecondCounterHiRes();

    const auto knob = artwork::knob::drawPicture();
    const std::pair<const char*, juce::Image> pages[] {
        { "oscillator_page.png", artwork::pages::drawOscillatorPage (fonts) },
        { "volume_envelope_page.png", artwork::pages::drawVolumeEnvelopePage (fonts) },
        { "pitch_envelope_page.png", artwork::pages::drawPitchEnvelopePage (fonts) },
        { "effects_page.png", artwork::pages::drawEffectsPage (fonts) },
    };

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (outPath));
    out.createDirectory();

    auto ok = writePng (knob, out.getChildFile ("knob.png"));
    for (const auto& [name, image] : pages)
        ok = writePng (image, out.getChildFile (name)) && ok;

    if (! ok)
    {
        std::cerr << "zyrvane-artwork: cannot write to " << out.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "drew the five pictures in " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - started) << " ms\n";
    return 0;
}
