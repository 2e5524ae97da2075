// zyrvane_snapshot: writes a PNG of each page of the editor (the README's
// screenshots), from the pictures compiled in or from new artwork.

#include "CommandLine.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <functional>
#include <iostream>
#include <optional>

namespace
{
    // Printed only for --help; usage errors go through usageError instead.
    constexpr const char* usage = R"(zyrvane_snapshot: writes a picture of each page of the editor.

Usage:
  zyrvane_snapshot <output folder> [--pictures <folder>]
      Opens the editor on a fresh plug-in instance and writes a 1000 by 750
      PNG of each page and envelope view into the output folder, which is
      made when it does not exist: oscillators.png, volume_envelope.png,
      pitch_envelope.png and effects.png. Needs an X display (xvfb-run).
      --pictures <folder>    builds the editor from the five PNG files in
                             that folder, as the artwork generator writes
                             them, instead of the pictures compiled in

  zyrvane_snapshot --help
      Shows this text.

Exit status: 0 on success, 1 when something fails, 2 for a usage error.
)";

    // Its result is returned from main as the exit status.
    int usageError (const juce::String& message)
    {
        return zyrvane::command_line::usageError ("zyrvane_snapshot", message);
    }

    // What the command line asks for.
    struct SnapshotOptions
    {
        juce::String outputFolder;
        juce::String picturesFolder;  // empty: the pictures compiled in
        bool helpRequested = false;
    };

    // A help request wins over every other argument, even invalid ones. Otherwise "--pictures"
    // takes the next argument, any other argument starting with "-" is an error, the first plain
    // argument is the output folder and a second one is an error. For example, {"out",
    // "--pictures", "art"} gives output "out" and pictures "art", and {"a", "b"} fails on "b".
    std::optional<SnapshotOptions> readOptions (const juce::StringArray& args, juce::String& error)
    {
        SnapshotOptions options;

        if (zyrvane::command_line::asksForHelp (args))
        {
            options.helpRequested = true;
            return options;
        }

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if (arg == "--pictures")
            {
                // --pictures as the last argument has no folder to take.
                if (i + 1 >= args.size())
                {
                    error = "--pictures needs a folder";
                    return std::nullopt;
                }

                // The pre-increment skips the folder, so it is never read as the output folder,
                // even when its name starts with "-".
                options.picturesFolder = args[++i];
            }
            else if (arg.startsWith ("-"))
            {
                error = "unknown option " + arg;
                return std::nullopt;
            }
            else if (options.outputFolder.isNotEmpty())
            {
                error = "unexpected argument \"" + arg + "\"";
                return std::nullopt;
            }
            else
            {
                options.outputFolder = arg;
            }
        }

        if (options.outputFolder.isEmpty())
        {
            error = "no output folder given";
            return std::nullopt;
        }

        return options;
    }

    // JUCE's FileOutputStream appends to an existing file, so the old file is deleted first;
    // otherwise the new PNG would follow the old bytes.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    // The five pictures read from a folder; the blocks own the bytes the
    // artwork points at.
    struct PicturesFromFolder
    {
        explicit PicturesFromFolder (const juce::File& folder)
        {
            // A file that cannot be read is still given a picture over an empty block. It is
            // listed in `missing`, and main stops before the artwork is used. All five loads run,
            // so the message names every unreadable file.
            auto load = [&] (EditorArtwork::Picture& picture, juce::MemoryBlock& bytes, const char* name) {
                const auto file = folder.getChildFile (name);
                if (! file.loadFileAsData (bytes))
                    missing.add (file.getFullPathName());
                picture = { bytes.getData(), bytes.getSize() };
            };

            load (artwork.knob, blocks[0], "knob.png");
            load (artwork.oscillatorPage, blocks[1], "oscillator_page.png");
            load (artwork.volumeEnvelopePage, blocks[2], "volume_envelope_page.png");
            load (artwork.pitchEnvelopePage, blocks[3], "pitch_envelope_page.png");
            load (artwork.effectsPage, blocks[4], "effects_page.png");
        }

        // The artwork points into these blocks, so the object must outlive the editor; main
        // declares it before the editor's scope for this reason.
        juce::MemoryBlock blocks[5];
        EditorArtwork artwork;
        juce::StringArray missing;
    };
}

int main (int argc, char** argv)
{
    juce::StringArray args;

    // argv[0] is the program name and is skipped.
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // The arguments are read before the framework starts, so that --help
    // and a usage error need no display and leave no folder behind.
    juce::String error;
    const auto options = readOptions (args, error);

    if (! options)
        return usageError (error);

    if (options->helpRequested)
    {
        std::cout << usage;
        return 0;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // A relative output folder is resolved against the current directory.
    const auto folder = cwd.getChildFile (options->outputFolder);

    std::optional<PicturesFromFolder> pictures;
    if (options->picturesFolder.isNotEmpty())
    {
        // The pictures are checked before the output folder is made, so a missing picture leaves
        // no folder behind.
        pictures.emplace (cwd.getChildFile (options->picturesFolder));
        if (! pictures->missing.isEmpty())
        {
            std::cerr << "cannot read " << pictures->missing.joinIntoString (", ") << "\n";
            return 1;
        }
    }

    // An output folder that already exists is not a failure here.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // A file that fails sets this to 1 but does not stop the remaining views from being written.
    int result = 0;
    {
        ZyrvaneAudioProcessor processor;
        auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor, pictures ? pictures->artwork
                                                                                         : EditorArtwork::embedded());

        // Page 1 is used for both envelope files; the second call picks which envelope view it
        // shows. Each view is set just before its snapshot.
        const std::pair<const char*, std::function<void()>> views[] {
            { "oscillators.png", [&] { editor->selectPage (0); } },
            { "volume_envelope.png", [&] { editor->selectPage (1); editor->showVolumeEnvelopePage(); } },
            { "pitch_envelope.png", [&] { editor->selectPage (1); editor->showPitchEnvelopePage(); } },
            { "effects.png", [&] { editor->selectPage (2); } },
        };

        for (const auto& [fileName, show] : views)
        {
            show();
            const auto file = folder.getChildFile (fileName);

            // The snapshot covers the editor's whole local area at its current size.
            if (writePng (editor->createComponentSnapshot (editor->getLocalBounds()), file))
            {
                std::cout << file.getFullPathName() << "\n";
            }
            else
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                result = 1;
            }
        }

        // The editor goes before the processor it is attached to.
        editor.reset();
    }

    return result;
}
