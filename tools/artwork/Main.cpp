/*
 * Parses the command line into one of three tasks and runs it: print the usage text, cut a region
 * out of a PNG and optionally enlarge it, or load the typefaces, draw the knob and four page
 * pictures, and write them as PNG files. readOptions chooses the task and hands crop arguments to
 * readCropOptions. main then acts on the ArtworkOptions it gets back. Parse failures return
 * through usageError, while font and write failures return 1. The framework shutdown object is
 * declared after the help branch, so its destructor runs only for the crop and draw tasks.
 */
#include "CommandLine.h"
#include "KnobPicture.h"
#include "Pages.h"
#include "Typefaces.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>
#include <optional>

// zyrvane-artwork: draws the knob picture and the four page pictures and
// writes them under the names the plug-in compiles in. To see them in the
// editor, run zyrvane_snapshot with --pictures.

namespace
{
    constexpr const char* usage = R"(zyrvane-artwork: draws the five pictures of the editor.

Usage:
  zyrvane-artwork --out <folder> [--fonts <folder>]
      Draws the knob and the four page pictures and writes them into the
      folder, made when it does not exist, as knob.png, oscillator_page.png,
      volume_envelope_page.png, pitch_envelope_page.png and effects_page.png.
      --fonts <folder>    where the Roboto font files are (default: the
                          folder the build was configured with)

  zyrvane-artwork --crop <in.png> <x> <y> <width> <height> <out.png> [<scale>]
      Developer aid: cuts a region out of a picture, optionally enlarged by
      a whole factor.

  zyrvane-artwork --help
      Shows this text.

Exit status: 0 on success, 1 when something fails, 2 for a usage error.
)";

    // Passes this tool's name to the shared helper. main returns its result directly as the exit
    // status.
    int usageError (const juce::String& message)
    {
        return zyrvane::command_line::usageError ("zyrvane-artwork", message);
    }

    // What the command line asks for: the pictures, a crop, or the usage.
    struct ArtworkOptions
    {
        // Anything that is neither a help request nor a leading --crop is parsed as the draw task.
        enum class Task
        {
            draw,
            crop,
            help
        };

        Task task = Task::draw;
        // Only the draw task sets these. An empty fontPath later means the font folder fixed at
        // build time.
        juce::String outPath, fontPath;

        juce::String cropIn, cropOut;
        // The region in source pixels. cropScale multiplies both sides of the written picture.
        juce::Rectangle<int> cropArea;
        int cropScale = 1;
    };

    // Accepts plain decimal digits only, so signs, spaces and fractions fail. The six-digit limit
    // keeps getIntValue at 999999 or below, well inside int. value is written before the minimum
    // check, so on a false return it may still hold the parsed number: "0" with minimum 1 leaves
    // value at 0.
    bool readWholeNumber (const juce::String& text, int minimum, int& value)
    {
        if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 6)
            return false;

        value = text.getIntValue();
        return value >= minimum;
    }

    // args[0] is "--crop", so 7 items means no scale and 8 means the scale is args[7]. The file
    // names and area are stored only after every check passes.
    std::optional<ArtworkOptions> readCropOptions (const juce::StringArray& args, juce::String& error)
    {
        ArtworkOptions options;
        options.task = ArtworkOptions::Task::crop;
        int x = 0, y = 0, width = 0, height = 0;

        if (args.size() != 7 && args.size() != 8)
        {
            error = "--crop needs <in.png> <x> <y> <width> <height> <out.png> and an optional <scale>";
            return std::nullopt;
        }

        // x and y may be 0, but width and height must be at least 1, so the crop is never empty.
        if (! readWholeNumber (args[2], 0, x) || ! readWholeNumber (args[3], 0, y)
            || ! readWholeNumber (args[4], 1, width) || ! readWholeNumber (args[5], 1, height))
        {
            error = "--crop needs whole numbers for x and y, and a width and height above 0";
            return std::nullopt;
        }

        if (args.size() == 8 && ! readWholeNumber (args[7], 1, options.cropScale))
        {
            error = "--crop needs a whole scale of 1 or more";
            return std::nullopt;
        }

        options.cropIn = args[1];
        options.cropArea = { x, y, width, height };
        options.cropOut = args[6];
        return options;
    }

    std::optional<ArtworkOptions> readOptions (const juce::StringArray& args, juce::String& error)
    {
        ArtworkOptions options;

        if (zyrvane::command_line::asksForHelp (args))
        {
            options.task = ArtworkOptions::Task::help;
            return options;
        }

        // --crop is recognised only as the first argument. Anywhere else the loop below reports it
        // as an unknown option.
        if (args[0] == "--crop")
            return readCropOptions (args, error);

        // Options are read in pairs, and i is advanced past each folder. Giving the same option
        // twice keeps the later folder.
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if (arg != "--out" && arg != "--fonts")
            {
                error = arg.startsWith ("-") ? "unknown option " + arg : "unexpected argument \"" + arg + "\"";
                return std::nullopt;
            }

            if (i + 1 >= args.size())
            {
                error = arg + " needs a folder";
                return std::nullopt;
            }

            // Binds to whichever field the option names, so one assignment serves both options.
            auto& path = arg == "--out" ? options.outPath : options.fontPath;
            path = args[++i];
        }

        if (options.outPath.isEmpty())
        {
            error = "--out <folder> is needed";
            return std::nullopt;
        }

        return options;
    }

    // The existing file is deleted first because juce::FileOutputStream appends to a file that
    // already exists. Returns false when the file cannot be opened or the PNG encoder fails.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);

        if (! stream.openedOk())
            return false;

        juce::PNGImageFormat png;
        return png.writeImageToStream (image, stream);
    }

}  // namespace

int main (int argc, char* argv[])
{
    // argv[0] is skipped, so args holds only the user's arguments and args[0] is the first of
    // them.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::String error;
    const auto options = readOptions (args, error);

    if (! options)
        return usageError (error);

    if (options->task == ArtworkOptions::Task::help)
    {
        std::cout << usage;
        return 0;
    }

    // Releases the framework's font caches and singletons when main returns.
    struct FrameworkShutdown
    {
        ~FrameworkShutdown()
        {
            juce::DeletedAtShutdown::deleteAll();
            juce::MessageManager::deleteInstance();
        }
    } frameworkShutdown;

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (options->task == ArtworkOptions::Task::crop)
    {
        // Both file names are resolved against the working directory, so relative paths work.
        const auto source = juce::ImageFileFormat::loadFrom (cwd.getChildFile (options->cropIn));
        const auto& area = options->cropArea;
        const auto region = source.getClippedImage (area);
        // The output size is the requested area times the scale. For example, an area of 40 by 30
        // at scale 4 is written as 160 by 120.
        const auto enlarged = region.rescaled (area.getWidth() * options->cropScale, area.getHeight() * options->cropScale,
                                               juce::Graphics::lowResamplingQuality);
        return writePng (enlarged, cwd.getChildFile (options->cropOut)) ? 0 : 1;
    }

    const auto outPath = options->outPath;
    // An empty --fonts value falls back to the folder the build supplies.
    const auto fontPath = options->fontPath.isNotEmpty() ? options->fontPath : juce::String (ZYRVANE_ARTWORK_DEFAULT_FONT_DIR);

    artwork::Typefaces fonts;
    // loadFrom reports failure as text and returns an empty string on success. It must succeed
    // before any page is drawn, because every page draws legends with these fonts.
    const auto fontError = fonts.loadFrom (juce::File (fontPath));

    if (fontError.isNotEmpty())
    {
        std::cerr << "zyrvane-artwork: " << fontError << " (tools/setup.sh installs the font package)\n";
        return 1;
    }

    const auto started = juce::Time::getMillisecondCounterHiRes();

    const auto knob = artwork::knob::drawPicture();
    // Each file name is paired with its picture so that one loop can write them all. All four
    // pages are drawn before the output folder is touched.
    const std::pair<const char*, juce::Image> pages[] {
        { "oscillator_page.png", artwork::pages::drawOscillatorPage (fonts) },
        { "volume_envelope_page.png", artwork::pages::drawVolumeEnvelopePage (fonts) },
        { "pitch_envelope_page.png", artwork::pages::drawPitchEnvelopePage (fonts) },
        { "effects_page.png", artwork::pages::drawEffectsPage (fonts) },
    };

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (outPath));
    // The result of createDirectory is not checked. If the folder cannot be made, the writes below
    // fail and that failure is reported.
    out.createDirectory();

    auto ok = writePng (knob, out.getChildFile ("knob.png"));
    // The write is placed before "&& ok" so that every file is still attempted after one fails.
    // Writing "ok && writePng" would short-circuit and skip the rest.
    for (const auto& [name, image] : pages)
        ok = writePng (image, out.getChildFile (name)) && ok;

    if (! ok)
    {
        std::cerr << "zyrvane-artwork: cannot write to " << out.getFullPathName() << "\n";
        return 1;
    }

    // The reported time covers drawing and writing but not font loading.
    std::cout << "drew the five pictures in " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - started) << " ms\n";
    return 0;
}
