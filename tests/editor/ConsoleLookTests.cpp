#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;
    using EditorLayout::View;

    constexpr float defaultStartAngle = juce::MathConstants<float>::pi * 1.2f;
    constexpr float defaultEndAngle = juce::MathConstants<float>::pi * 2.8f;

    std::unique_ptr<ZyrConsoleLook> lookWithKnobPicture (const juce::Image& picture)
    {
        auto look = std::make_unique<ZyrConsoleLook>();
        const auto png = encodePng (picture);
        look->prepareKnobImages (png.getData(), png.getSize());
        return look;
    }

    // Draws one knob of the given size and name at a position, as the slider
    // would, into a transparent image of the knob's size.
    juce::Image drawKnob (ZyrConsoleLook& look, int width, int height, const juce::String& name, float position)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setName (name);

        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, width, height, position, defaultStartAngle, defaultEndAngle, slider);
        return image;
    }

    // Width of the opaque run through the middle row of a drawn knob.
    int drawnKnobDiameter (const juce::Image& image)
    {
        return boundsOfPixels (image, { 0, image.getHeight() / 2, image.getWidth(), 1 },
                               [] (juce::Colour c) { return c.getAlpha() > 128; })
            .getWidth();
    }

    juce::Image drawButton (ZyrConsoleLook& look, const juce::String& caption, int width, int height,
                            bool toggledOn, bool highlighted = false, bool down = false)
    {
        juce::TextButton button (caption);
        button.setSize (width, height);
        button.setToggleState (toggledOn, juce::dontSendNotification);

        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        look.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        look.drawButtonText (g, button, highlighted, down);
        return image;
    }

    bool anyPixelDrawn (const juce::Image& image)
    {
        return ! boundsOfPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; })
                     .isEmpty();
    }
}

TEST (ConsoleLookKnobSizes, BaseSizeFollowsTheSmallerSide)
{
    const std::pair<int, int> cases[] {
        { 400, 126 },
        { 180, 126 },
        { 179, 122 },
        { 165, 122 },
        { 164, 138 },
        { 145, 138 },
        { 144, 88 },
        { 135, 88 },
        { 134, 78 },
        { 120, 78 },
        { 119, 56 },
        { 0, 56 },
    };

    for (const auto& [side, size] : cases)
        EXPECT_EQ (ZyrConsoleLook::baseKnobSize (side), size) << "smaller side " << side;
}

// Each knob of the editor, with its parameter ID as its name and its place
// at 1000 by 750, is drawn at the size that makes it cover the knob printed
// under it: the oscillator level and pitch knobs 80 pixels across, the pan
// knobs 69, the envelope stage knobs 95, the tension knobs 60, the pitch
// depth knob 78 and the effects knobs 72.
TEST (ConsoleLookKnobSizes, EveryKnobOfTheEditorIsDrawnAtItsSize)
{
    // A knob picture that is all knob: after preparation, a disc filling 99% of the image.
    auto artwork = plainArtwork();
    artwork.knob = encodePng (solidPicture (800, 800, juce::Colour (120, 90, 60), juce::Image::ARGB));
    EditorFixture f (artwork.get());
    auto& editor = *f.editor;

    // Each group lies in one view, so the envelope stage and tension knobs
    // come once for each envelope.
    struct Group
    {
        View view;
        std::vector<int> knobs;
        int size;
        const char* what;
    };
    const Group groups[] {
        { View::oscillators, { 0, 1, 3, 4, 6, 7 }, 80, "oscillator level and pitch" },
        { View::oscillators, { 2, 5, 8 }, 69, "oscillator pan" },
        { View::volumeEnvelope, { 9, 10, 11, 12, 13, 14 }, 95, "volume envelope stage" },
        { View::volumeEnvelope, { 15, 16, 17 }, 60, "volume envelope tension" },
        { View::pitchEnvelope, { 18, 19, 20, 21, 22, 23 }, 95, "pitch envelope stage" },
        { View::pitchEnvelope, { 24, 25, 26 }, 60, "pitch envelope tension" },
        { View::pitchEnvelope, { 27 }, 78, "pitch depth" },
        { View::effects, { 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40 }, 72, "effects" },
    };

    int knobsChecked = 0;

    for (const auto& group : groups)
    {
        for (int index : group.knobs)
        {
            showView (editor, group.view);
            auto& knob = editor.getKnob (index);
            SCOPED_TRACE (juce::String (group.what) + " knob " + juce::String (index) + " \"" + knob.getName() + "\"");

            ASSERT_TRUE (knob.isVisible());
            EXPECT_NEAR (drawnKnobDiameter (render (knob)), 0.99 * group.size, 2.0);
            ++knobsChecked;
        }
    }

    EXPECT_EQ (knobsChecked, Editor::numKnobs);
}

TEST (ConsoleLookKnobDrawing, DrawsThePictureAtTheTableSizeAndChoosesTheImageAt145Pixels)
{
    // A picture that is all knob: after preparation, a disc filling 99% of the image.
    auto look = lookWithKnobPicture (solidPicture (800, 800, juce::Colour (120, 90, 60), juce::Image::ARGB));

    struct Case
    {
        int width, height;
        const char* name;
        int size;
    };
    const Case cases[] {
        { 144, 200, "drive", 88 + 16 },
        { 200, 145, "drive", 138 + 16 },
        { 165, 165, "o1level", 122 + 24 },
        { 180, 190, "pitchdepth", 126 },
        { 117, 120, "o1level", 80 },     // oscillator level knob at 1000 by 750
        { 75, 82, "o1pan", 69 },         // oscillator pan knob
        { 103, 117, "ampattack", 95 },   // envelope stage knob
        { 96, 100, "amptensionA", 60 },  // tension knob
        { 127, 138, "pitchdepth", 78 },  // pitch depth knob
        { 82, 82, "revwet", 72 },        // effects knob
        { 10, 10, "drive", 56 + 16 },    // the picture keeps its size however small the knob
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + " " + c.name);

        // Drawn into a larger image so that the knob may spill over its bounds.
        juce::Slider slider;
        slider.setName (c.name);
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        {
            juce::Graphics g (image);
            const int x = 100 - c.width / 2, y = 100 - c.height / 2;
            look->drawRotarySlider (g, x, y, c.width, c.height, 0.5f, defaultStartAngle, defaultEndAngle, slider);
        }

        EXPECT_NEAR (drawnKnobDiameter (image), 0.99 * c.size, 2.0);
    }

    EXPECT_EQ (&look->knobImageFor (144, 200), &look->getKnobImageSmall());
    EXPECT_EQ (&look->knobImageFor (200, 144), &look->getKnobImageSmall());
    EXPECT_EQ (&look->knobImageFor (145, 145), &look->getKnobImageLarge());
    EXPECT_EQ (&look->knobImageFor (127, 138), &look->getKnobImageSmall());
}

TEST (ConsoleLookKnobDrawing, PointerFollowsThePositionFromSevenToFiveOClock)
{
    auto look = lookWithKnobPicture (knobPicture());
    ZyrConsoleLook lookWithoutPicture;

    // Angles clockwise from 12 o'clock: 216 degrees is about 7 o'clock, 144 about 5.
    const std::pair<float, float> cases[] { { 0.0f, 216.0f }, { 0.5f, 0.0f }, { 1.0f, 144.0f }, { 0.25f, 288.0f } };

    for (auto* knobLook : { look.get(), &lookWithoutPicture })
    {
        for (const auto& [position, expectedDegrees] : cases)
        {
            SCOPED_TRACE ((knobLook == look.get() ? "picture, position " : "vector knob, position ") + juce::String (position));

            // An effects-page knob at the editor's size: drawn 72 pixels across.
            const auto image = drawKnob (*knobLook, 82, 82, "drive", position);
            const float angle = darkestAngleOnRing (image, { 41.0f, 41.0f }, 15.0f);
            const float error = std::abs (std::remainder (angle - expectedDegrees, 360.0f));

            EXPECT_LE (error, 8.0f) << "darkest at " << angle << " degrees";
        }
    }
}

TEST (ConsoleLookKnobDrawing, VectorKnobWhenThereIsNoPicture)
{
    ZyrConsoleLook look;
    const auto image = drawKnob (look, 100, 120, "drive", 0.5f);

    // Drawn in the area reduced by 4 pixels: centre (50, 60), cap radius
    // 0.42 * 92, shadow out to 1.17 times that.
    const float capRadius = 0.42f * 92.0f;
    const auto middleRow = boundsOfPixels (image, { 0, 60, 100, 1 }, [] (juce::Colour c) { return c.getAlpha() > 128; });
    EXPECT_NEAR (middleRow.getWidth(), 2.0f * 1.17f * capRadius, 2.0f);
    EXPECT_NEAR (middleRow.getCentreX(), 50, 1);

    // The cap is lit from the upper left: bright there, darker at the lower right.
    const auto upperLeft = image.getPixelAt (50 - 12, 60 - 14);
    const auto lowerRight = image.getPixelAt (50 + 20, 60 + 20);
    EXPECT_EQ (upperLeft.getAlpha(), 255);
    EXPECT_GT (upperLeft.getPerceivedBrightness(), lowerRight.getPerceivedBrightness() + 0.2f);

    // Nothing outside the shadow.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
}

TEST (ConsoleLookButtons, LitButtonGetsGlowAndCoreOnly)
{
    ZyrConsoleLook look;
    const auto image = drawButton (look, {}, 75, 72, true);

    // Glow (5, 5, 65, 62); core about (22.55, 28.56, 29.9, 14.88).
    const auto glow = juce::Colour (0x4cffbd55);
    const auto core = glow.overlaidWith (juce::Colour (0xadffd082));

    struct Probe
    {
        int x, y;
        juce::Colour expected;
        const char* what;
    };
    const Probe probes[] {
        { 4, 36, juce::Colours::transparentBlack, "left of the glow" },
        { 5, 36, glow, "left edge of the glow" },
        { 69, 36, glow, "right edge of the glow" },
        { 70, 36, juce::Colours::transparentBlack, "right of the glow" },
        { 37, 4, juce::Colours::transparentBlack, "above the glow" },
        { 37, 5, glow, "top edge of the glow" },
        { 37, 66, glow, "bottom edge of the glow" },
        { 37, 67, juce::Colours::transparentBlack, "below the glow" },
        { 21, 36, glow, "left of the core" },
        { 23, 36, core, "inside the core's left edge" },
        { 51, 36, core, "inside the core's right edge" },
        { 53, 36, glow, "right of the core" },
        { 37, 27, glow, "above the core" },
        { 37, 29, core, "inside the core's top edge" },
        { 37, 42, core, "inside the core's bottom edge" },
        { 37, 44, glow, "below the core" },
    };

    for (const auto& p : probes)
        EXPECT_LE (colourDistance (image.getPixelAt (p.x, p.y), p.expected), 3) << p.what;
}

TEST (ConsoleLookButtons, UnlitButtonDrawsNothingWhateverItsState)
{
    ZyrConsoleLook look;

    for (bool highlighted : { false, true })
        for (bool down : { false, true })
            EXPECT_FALSE (anyPixelDrawn (drawButton (look, {}, 75, 72, false, highlighted, down)))
                << "highlighted " << highlighted << ", down " << down;
}

TEST (ConsoleLookButtons, OnlyPresetsGlideAndPolyCaptionsAreDrawn)
{
    ZyrConsoleLook look;

    const std::pair<const char*, bool> cases[] {
        { "PRESETS", true },
        { "GLIDE", true },
        { "POLY", true },
        { "presets", false },
        { "PRESETS ", false },
        { "ENVELOPE", false },
        { "FX", false },
        { "VOLUME ENV", false },
        { "<", false },
        { "", false },
    };

    for (const auto& [caption, drawn] : cases)
        EXPECT_EQ (anyPixelDrawn (drawButton (look, caption, 131, 31, false)), drawn) << "caption \"" << caption << "\"";
}

TEST (ConsoleLookButtons, PresetsCaptionIsCentredInItsTranslucentColour)
{
    ZyrConsoleLook look;

    // The PRESETS button at the editor's size.
    const auto presets = drawButton (look, "PRESETS", 131, 31, false);
    const auto text = boundsOfPixels (presets, presets.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; });

    EXPECT_NEAR (text.getCentreX(), 65, 2);
    EXPECT_NEAR (text.getCentreY(), 15, 2);
    EXPECT_GT (text.getWidth(), 40);
    EXPECT_LT (text.getHeight(), 14);

    auto mostOpaquePixel = [] (const juce::Image& image) {
        juce::Colour found = juce::Colours::transparentBlack;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > found.getAlpha())
                    found = image.getPixelAt (x, y);
        return found;
    };

    // PRESETS is drawn translucent (alpha 0xd9), GLIDE opaque, both in the same cream.
    const auto presetsColour = mostOpaquePixel (presets);
    const auto glideColour = mostOpaquePixel (drawButton (look, "GLIDE", 131, 31, false));
    EXPECT_NEAR (presetsColour.getAlpha(), 0xd9, 2);
    EXPECT_EQ (glideColour.getAlpha(), 0xff);
    EXPECT_LE (colourDistance (presetsColour.withAlpha ((juce::uint8) 255), juce::Colour (0xffe1d6c1)), 3);
    EXPECT_LE (colourDistance (glideColour, juce::Colour (0xffe1d6c1)), 3);
}
