// zyrvane_snapshot <folder> [--pictures <folder>]
//
// Opens the editor on a fresh plug-in instance and writes a 1000 by 750 PNG
// of each page and envelope view into the folder: oscillators.png,
// volume_envelope.png, pitch_envelope.png and effects.png. With --pictures
// the editor is built from the five PNG files in that folder (as the artwork
// generator writes them) instead of the pictures compiled in, so new artwork
// can be seen in the editor before it is committed.

#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <functional>
#include <optional>
#include <iostream>

namespace
{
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
            auto load = [&] (EditorArtwork::Picture& picture, juce::MemoryBlock& bytes, const char* name)
            {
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

        juce::MemoryBlock blocks[5];
        EditorArtwork artwork;
        juce::StringArray missing;
    };
}

int main (int argc, char** argv)
{
    const bool withPictures = argc == 4 && juce::String (argv[2]) == "--pictures";

    if (argc != 2 && ! withPictures)
    {
        std::cerr << "usage: zyrvane_snapshot <output folder> [--pictures <folder>]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (juce::String (argv[1]));

    std::optional<PicturesFromFolder> pictures;
    if (withPictures)
    {
        pictures.emplace (cwd.getChildFile (juce::String (argv[3])));
        if (! pictures->missing.isEmpty())
        {
            std::cerr << "cannot read " << pictures->missing.joinIntoString (", ") << "\n";
            return 1;
        }
    }

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int result = 0;
    {
        ZyrvaneAudioProcessor processor;
        auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor, pictures ? pictures->artwork
                                                                                         : EditorArtwork::embedded());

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
