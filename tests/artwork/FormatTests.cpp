/*
 * Reads the header fields of each artwork PNG straight from the file and compares them with a
 * fixed table of sizes and colour types. It then decodes each picture with the framework's loader
 * to confirm the same size. Finally it checks that every pixel of the knob picture is fully
 * opaque.
 */
#include "PictureAnalysis.h"

#include <gtest/gtest.h>

using namespace artwork_test;

namespace
{
    struct Format
    {
        const char* name;
        int width, height;
        int colourType;  // 6: RGB with alpha, 2: RGB without alpha
    };

    // Only the knob picture carries alpha. The four pages are all opaque RGB at 1448 by 1086.
    constexpr Format formats[] {
        { "knob.png", 800, 800, 6 },
        { "oscillator_page.png", 1448, 1086, 2 },
        { "volume_envelope_page.png", 1448, 1086, 2 },
        { "pitch_envelope_page.png", 1448, 1086, 2 },
        { "effects_page.png", 1448, 1086, 2 },
    };
}  // namespace

TEST (ArtworkFormats, EachPictureHasItsSizeEightBitChannelsAndNoInterlacing)
{
    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.name);
        const auto file = resourceFile (format.name);
        const auto header = readPngHeader (file);

        ASSERT_TRUE (header.valid) << "not a PNG with an IHDR chunk first";
        EXPECT_EQ (header.width, format.width);
        EXPECT_EQ (header.height, format.height);
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, format.colourType);
        EXPECT_EQ (header.interlace, 0);

        const auto image = loadPicture (file);
        ASSERT_TRUE (image.isValid()) << "the framework's decoder rejects it";
        EXPECT_EQ (image.getWidth(), format.width);
        EXPECT_EQ (image.getHeight(), format.height);
    }
}

TEST (ArtworkFormats, KnobPictureIsOpaqueEverywhere)
{
    const Pixels knob (loadPicture (resourceFile ("knob.png")));
    ASSERT_EQ (knob.width, 800);

    int translucent = 0;
    // p[3] is the alpha byte, and any value below 255 counts as translucent.
    for (const auto& p : knob.rgba)
        translucent += p[3] != 255 ? 1 : 0;

    EXPECT_EQ (translucent, 0);
}
