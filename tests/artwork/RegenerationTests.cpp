/*
 * Runs the artwork generator into a fresh output folder and compares each of the five committed
 * pictures with the one it regenerates. Each pair must have the same size, the same alpha presence
 * and identical RGBA values at every pixel.
 */
#include "PictureAnalysis.h"

#include <gtest/gtest.h>

using namespace artwork_test;

// The committed pictures must be exactly what the generator in this tree draws:
// a picture edited by hand, or a generator change without regenerated files,
// fails here.
TEST (ArtworkRegeneration, GeneratorReproducesTheCommittedPicturesPixelForPixel)
{
    const juce::File outDir (ZYRVANE_REGENERATED_DIR);
    // Cleared first, so a picture left from an earlier run cannot pass for one the generator
    // failed to write.
    outDir.deleteRecursively();

    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { ZYRVANE_ARTWORK_GENERATOR, "--out", outDir.getFullPathName() },
                                  juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = generator.readAllProcessOutput();
    // A nonzero exit shows the generator's captured stdout and stderr.
    ASSERT_EQ (generator.getExitCode(), 0u) << output;

    for (auto* name : { "knob.png", "oscillator_page.png", "volume_envelope_page.png", "pitch_envelope_page.png", "effects_page.png" })
    {
        SCOPED_TRACE (name);
        const auto committed = loadPicture (resourceFile (name));
        const auto regenerated = loadPicture (outDir.getChildFile (name));
        ASSERT_TRUE (committed.isValid());
        ASSERT_TRUE (regenerated.isValid());
        ASSERT_EQ (committed.getBounds(), regenerated.getBounds());
        ASSERT_EQ (committed.hasAlphaChannel(), regenerated.hasAlphaChannel());

        const Pixels a (committed), b (regenerated);
        int differing = 0;
        juce::Point<int> first;

        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (a.at (x, y) != b.at (x, y) && differing++ == 0)
                    first = { x, y };

        EXPECT_EQ (differing, 0) << "first difference at " << first.x << ", " << first.y;
    }
}
