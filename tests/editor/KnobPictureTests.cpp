/*
 * Tests KnobPicture::prepare, which cuts a 25-pixel margin from a knob picture, makes pixels
 * outside a circle and near-white pixels transparent, and darkens the rest by 16 percent. It also
 * tests ZyrConsoleLook's knob images built from PNG bytes. referencePreparation restates that rule
 * one pixel at a time, and expectIdenticalPixels compares stored ARGB values, so prepare must
 * match it bit for bit on embedded, drawn, random and quartered pictures. Further tests cover the
 * edge of the circle, the white threshold, darkening under partial alpha, pictures no larger than
 * their margins, and unusable bytes.
 */
#include "EditorTestSupport.h"

#include "editor/KnobPicture.h"

#include <ZyrvaneArtwork.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using namespace EditorTest;

    // The preparation written the plain way, one framework pixel call at a
    // time; the optimised version must give the same image bit for bit.
    juce::Image referencePreparation (const juce::Image& decoded)
    {
        const int w = decoded.getWidth(), h = decoded.getHeight();
        // A 250 by 250 picture gives the crop (25, 25, 200, 200); jmax keeps the size at 0 rather
        // than negative for pictures 50 or fewer pixels across.
        const auto crop = decoded.getClippedImage ({ 25, 25, juce::jmax (0, w - 50), juce::jmax (0, h - 50) });
        const int cw = crop.getWidth(), ch = crop.getHeight();

        juce::Image result (juce::Image::ARGB, cw, ch, true);
        // The radius comes from the crop's width even when the crop is not square: a width of 200
        // gives centre (100, 100) and radius 99.
        const float cx = (float) cw * 0.5f, cy = (float) ch * 0.5f, r = (float) cw * 0.495f;

        for (int y = 0; y < ch; ++y)
        {
            for (int x = 0; x < cw; ++x)
            {
                auto c = crop.getPixelAt (x, y);
                // The distance is measured from the pixel's top-left corner, so (100, 1) lies
                // exactly at 99 and is kept, while (100, 0) lies at 100 and is cut.
                const float d = std::hypot (cx - (float) x, cy - (float) y);

                // A pixel counts as background only when all three channels reach 245; one channel
                // at 244 keeps it.
                if (d > r || (c.getRed() >= 245 && c.getGreen() >= 245 && c.getBlue() >= 245))
                    c = c.withAlpha ((juce::uint8) 0);
                else
                    c = c.withMultipliedBrightness (0.84f);

                result.setPixelAt (x, y, c);
            }
        }

        return result;
    }

    void expectIdenticalPixels (const juce::Image& expected, const juce::Image& actual)
    {
        ASSERT_EQ (expected.getBounds(), actual.getBounds());
        ASSERT_EQ (expected.getFormat(), actual.getFormat());

        // Reading the stored pixels directly compares premultiplied values exactly, which
        // getPixelAt's unpremultiplied colours could hide. Both images are already asserted ARGB,
        // so the PixelARGB casts match the data.
        const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (actual, juce::Image::BitmapData::readOnly);
        int mismatches = 0;

        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (reinterpret_cast<const juce::PixelARGB*> (a.getPixelPointer (x, y))->getNativeARGB()
                    != reinterpret_cast<const juce::PixelARGB*> (b.getPixelPointer (x, y))->getNativeARGB())
                    ++mismatches;

        EXPECT_EQ (mismatches, 0);
    }

    // A picture of random colours: many distinct colours, near-white ones
    // among them, and for ARGB pictures partly transparent pixels.
    juce::Image noisyPicture (int width, int height, juce::Image::PixelFormat format)
    {
        // A fixed seed draws the same picture on every run.
        juce::Random random (1234);
        juce::Image image (format, width, height, false);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // About one pixel in five has every channel between 240 and 255, so its channels
                // straddle the 245 threshold.
                const bool nearWhite = random.nextInt (5) == 0;
                auto channel = [&] { return (juce::uint8) (nearWhite ? 240 + random.nextInt (16) : random.nextInt (256)); };
                // In an ARGB picture about half the pixels get a random alpha; RGB pictures stay
                // opaque.
                const auto alpha = format == juce::Image::ARGB && random.nextBool() ? (juce::uint8) random.nextInt (256)
                                                                                    : (juce::uint8) 255;
                image.setPixelAt (x, y, juce::Colour (channel(), channel(), channel(), alpha));
            }
        }

        return image;
    }
}

TEST (KnobPicturePreparation, MatchesThePixelByPixelReferenceExactly)
{
    const auto embedded = juce::ImageFileFormat::loadFrom (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);
    ASSERT_TRUE (embedded.isValid());

    const juce::Image pictures[] {
        embedded,
        knobPicture(),
        noisyPicture (240, 180, juce::Image::ARGB),
        noisyPicture (181, 233, juce::Image::RGB),
        // Runs of one colour next to changes, for the remembered darkening.
        quarteredPicture (160, 160, juce::Colour (10, 200, 30), juce::Colour (10, 200, 30),
                          juce::Colour (250, 250, 250), juce::Colour (90, 60, 30)),
    };

    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (juce::String (picture.getWidth()) + "x" + juce::String (picture.getHeight()));
        expectIdenticalPixels (referencePreparation (picture), KnobPicture::prepare (picture));
    }
}

// Each case pixel is placed 25 pixels in, so it lands at the case's own coordinates once the
// margin is cropped.
TEST (KnobPicturePreparation, CropsTheMarginAndCutsOutBackgroundAndCorners)
{
    // 250 by 250 gives a 200 by 200 crop: centre (100, 100), radius exactly 99.
    auto picture = solidPicture (250, 250, juce::Colour (200, 100, 50), juce::Image::ARGB);

    struct Case
    {
        int x, y;
        juce::Colour colour;
        bool kept;
        const char* what;
    };
    const Case cases[] {
        { 100, 1, juce::Colour (200, 100, 50), true, "exactly on the circle" },
        { 100, 0, juce::Colour (200, 100, 50), false, "just outside the circle" },
        { 0, 0, juce::Colour (200, 100, 50), false, "corner" },
        { 60, 100, juce::Colour (245, 245, 245), false, "near-white inside" },
        { 62, 100, juce::Colour (254, 254, 254), false, "background white inside" },
        { 64, 100, juce::Colour (244, 255, 255), true, "one channel below 245" },
        { 66, 100, juce::Colour (255, 255, 244), true, "blue below 245" },
    };

    for (const auto& c : cases)
        picture.setPixelAt (c.x + 25, c.y + 25, c.colour);

    const auto prepared = KnobPicture::prepare (picture);
    ASSERT_EQ (prepared.getBounds(), juce::Rectangle<int> (0, 0, 200, 200));
    EXPECT_EQ (prepared.getFormat(), juce::Image::ARGB);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The source is opaque, so a kept pixel keeps alpha 255.
        EXPECT_EQ (prepared.getPixelAt (c.x, c.y).getAlpha(), c.kept ? 255 : 0);
    }
}

TEST (KnobPicturePreparation, DarkensKeptPixelsBySixteenPercentKeepingHueAndAlpha)
{
    auto picture = solidPicture (250, 250, juce::Colour (200, 100, 50), juce::Image::ARGB);
    // At crop position (100, 100), a half-transparent pixel whose channels differ from the
    // background's.
    picture.setPixelAt (125, 125, juce::Colour ((juce::uint8) 100, (juce::uint8) 200, (juce::uint8) 150, (juce::uint8) 128));

    const auto prepared = KnobPicture::prepare (picture);

    // 200, 100, 50 scaled by 0.84: the brightest channel sets HSB brightness.
    const auto opaque = prepared.getPixelAt (50, 50);
    // 200, 100 and 50 times 0.84 give 168, 84 and 42.
    EXPECT_LE (colourDistance (opaque, juce::Colour (168, 84, 42)), 1);

    const auto translucent = prepared.getPixelAt (100, 100);
    EXPECT_NEAR (translucent.getAlpha(), 128, 1);
    // Stored premultiplied at half alpha, so only to within a few steps.
    EXPECT_NEAR (translucent.getRed(), 84, 4);
    EXPECT_NEAR (translucent.getGreen(), 168, 4);
    EXPECT_NEAR (translucent.getBlue(), 126, 4);
}

TEST (KnobPicturePreparation, NothingIsLeftOfAPictureNoLargerThanItsMargins)
{
    // A side of exactly 50 leaves a crop with a side of 0, so the image is invalid; a side of 51
    // leaves a single pixel.
    EXPECT_FALSE (KnobPicture::prepare (solidPicture (50, 400, juce::Colours::grey, juce::Image::ARGB)).isValid());
    EXPECT_FALSE (KnobPicture::prepare (solidPicture (400, 50, juce::Colours::grey, juce::Image::ARGB)).isValid());
    EXPECT_FALSE (KnobPicture::prepare (juce::Image()).isValid());

    EXPECT_EQ (KnobPicture::prepare (solidPicture (51, 51, juce::Colours::grey, juce::Image::ARGB)).getBounds(),
               juce::Rectangle<int> (0, 0, 1, 1));
}

TEST (ConsoleLookKnobImages, AreTheEmbeddedKnobAtTwoSizes)
{
    ZyrConsoleLook look;
    look.prepareKnobImages (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);

    // Both sizes are made from the same embedded knob PNG.
    EXPECT_EQ (look.getKnobImageLarge().getBounds(), juce::Rectangle<int> (0, 0, 156, 156));
    EXPECT_EQ (look.getKnobImageSmall().getBounds(), juce::Rectangle<int> (0, 0, 104, 104));
    EXPECT_TRUE (look.getKnobImageLarge().hasAlphaChannel());

    // The corners lie outside the knob's circle.
    EXPECT_EQ (look.getKnobImageSmall().getPixelAt (1, 1).getAlpha(), 0);
    // (154, 154) is the corner one pixel in from the edge of the 156-pixel image, outside its
    // circle.
    EXPECT_EQ (look.getKnobImageLarge().getPixelAt (154, 154).getAlpha(), 0);
}

TEST (ConsoleLookKnobImages, StayEmptyWhenThePictureCannotBeUsed)
{
    const auto garbage = undecodableBytes();
    const auto tiny = encodePng (solidPicture (40, 40, juce::Colours::grey, juce::Image::ARGB));

    struct Case
    {
        const void* data;
        size_t size;
        const char* what;
    };
    // Four bytes of the real PNG cut it short, and a 40 by 40 picture leaves nothing after the
    // 25-pixel margins.
    const Case cases[] {
        { nullptr, 0, "no bytes" },
        { garbage.getData(), garbage.getSize(), "undecodable bytes" },
        { ZyrvaneArtwork::knob_png, 4, "too few bytes" },
        { tiny.getData(), tiny.getSize(), "picture smaller than its margins" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ZyrConsoleLook look;
        look.prepareKnobImages (c.data, c.size);
        // Each failure leaves both sizes empty rather than only one of them.
        EXPECT_FALSE (look.getKnobImageLarge().isValid());
        EXPECT_FALSE (look.getKnobImageSmall().isValid());
    }
}
