#pragma once

#include <juce_core/juce_core.h>

namespace zyrvane::host
{
    // Where the loadable code of a VST3 bundle lives on this platform.
    //
    // A ".vst3" bundle is a folder; the binary sits in Contents/<arch>-<os>/.
    // JUCE 7's VST3 hosting wants different things per platform: on Linux and
    // macOS it takes the bundle folder and finds the binary itself, on Windows
    // it wants the DLL inside the bundle. These helpers give each caller the
    // path it needs, whether it was handed a bundle folder or the binary.
    struct PluginBundle
    {
        // The path to hand to juce::VST3PluginFormat.
        static juce::File pathForHosting (const juce::File& bundleOrBinary);

        // The shared library itself (the .so on Linux, the .vst3 DLL on Windows).
        static juce::File binaryFile (const juce::File& bundleOrBinary);
    };
}
