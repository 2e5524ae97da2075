/*
 * Given either a VST3 bundle folder or the binary inside it, works out the shared library itself
 * and the path JUCE's VST3 format should load. A folder counts as a bundle when it has a Contents
 * subfolder.
 */
#include "PluginBundle.h"

#if JUCE_LINUX || JUCE_BSD
#include <sys/utsname.h>
#endif

namespace zyrvane::host
{
    namespace
    {
        // On Linux the folder name is the uname machine name plus "-linux", with x86_64 used when
        // uname fails.
        juce::String binaryFolderName()
        {
#if JUCE_WINDOWS && JUCE_64BIT
            return "x86_64-win";
#elif JUCE_WINDOWS
            return "x86-win";
#elif JUCE_LINUX || JUCE_BSD
            // Same rule as the hosting code: the machine name from uname.
            struct utsname names
            {
            };
            return juce::String (uname (&names) == 0 ? names.machine : "x86_64") + "-linux";
#else
            return "MacOS";
#endif
        }

        juce::String binaryExtension()
        {
#if JUCE_WINDOWS
            return ".vst3";
#elif JUCE_MAC
            return {};
#else
            return ".so";
#endif
        }

        bool isBundleFolder (const juce::File& f)
        {
            return f.isDirectory() && f.getChildFile ("Contents").isDirectory();
        }
    }

    // On x86_64 Linux, "Synth.vst3" becomes Synth.vst3/Contents/x86_64-linux/Synth.so; anything
    // that is not a bundle folder comes back unchanged.
    juce::File PluginBundle::binaryFile (const juce::File& bundleOrBinary)
    {
        if (! isBundleFolder (bundleOrBinary))
            return bundleOrBinary;

        return bundleOrBinary.getChildFile ("Contents")
            .getChildFile (binaryFolderName())
            .getChildFile (bundleOrBinary.getFileNameWithoutExtension() + binaryExtension());
    }

    juce::File PluginBundle::pathForHosting (const juce::File& bundleOrBinary)
    {
#if JUCE_WINDOWS
        return binaryFile (bundleOrBinary);
#else
        // JUCE finds the binary inside the folder itself; given the binary,
        // walk back up to the bundle (<bundle>/Contents/<arch>/<binary>).
        if (! isBundleFolder (bundleOrBinary) && bundleOrBinary.existsAsFile())
        {
            auto bundle = bundleOrBinary.getParentDirectory().getParentDirectory().getParentDirectory();

            // Only a folder three levels up that ends in .vst3 replaces the given binary.
            if (bundle.hasFileExtension (".vst3"))
                return bundle;
        }

        return bundleOrBinary;
#endif
    }
}
