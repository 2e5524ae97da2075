// zyrvane_snapshot <folder>
//
// Opens the editor on a fresh plug-in instance and writes a 1000 by 750 PNG
// of each page and envelope view into the folder: oscillators.png,
// volume_envelope.png, pitch_envelope.png and effects.png.

#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <functional>
#include <iostream>

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: zyrvane_snapshot <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int result = 0;
    {
        ZyrvaneAudioProcessor processor;
        auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor);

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
