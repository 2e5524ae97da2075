/*
 * Renders the editor to images and checks pixels: the page picture shows wherever no control is
 * near, the knobs are drawn at their places, lit buttons glow, the creator line sits in its strip,
 * and there are fallbacks when a picture fails to decode. Most tests build the fixture from
 * plainArtwork, whose page pictures appear as single colours. A pixel within distance 1 of the
 * page colour therefore counts as picture, and one more than 40 away counts as something drawn on
 * top. uncoveredPoints samples a grid clear of every visible control, and expectCreatorLine
 * searches the bottom band for the text's bounds.
 */
#include "EditorTestSupport.h"

#include "editor/EditorLayout.h"

#include <ZyrvaneArtwork.h>

#include <gtest/gtest.h>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;
    using EditorLayout::View;

    // The same rectangle creatorLineBounds gives for 1000 by 750, the size the tests render at.
    const juce::Rectangle<int> creatorStrip { 758, 725, 234, 22 };

    // The test knob's cap as the preparation leaves it.
    const juce::Colour preparedCapColour = knobCapColour.withMultipliedBrightness (0.84f);

    // Pairs a view with the single colour its plain picture shows.
    struct PageCase
    {
        View view;
        juce::Colour pictureColour;
    };

    const PageCase pageCases[] {
        { View::oscillators, oscillatorPageColour },
        { View::volumeEnvelope, volumePageColour },
        { View::pitchEnvelope, pitchPageColour },
        { View::effects, effectsPageColour },
    };

    // A 40-pixel margin around each visible control keeps sampled points clear of anything drawn
    // just outside a control's bounds.
    bool isUnderAVisibleControl (const Editor& editor, juce::Point<int> point)
    {
        for (auto* child : editor.getChildren())
            if (child->isVisible() && child->getBounds().expanded (40).contains (point))
                return true;

        return false;
    }

    // Points spread over the window that no control of the current view covers.
    std::vector<juce::Point<int>> uncoveredPoints (const Editor& editor)
    {
        std::vector<juce::Point<int>> points;

        // Steps of 37 and 41 from 5 give 19 rows by 25 columns, which is 475 candidates before
        // filtering; stopping below 700 keeps the grid above the creator line's band.
        for (int y = 5; y < 700; y += 37)
            for (int x = 5; x < 1000; x += 41)
                if (! isUnderAVisibleControl (editor, { x, y }))
                    points.push_back ({ x, y });

        return points;
    }

    // Checks the creator line: something drawn in the bottom strip, all of it
    // inside its rectangle, ending at the rectangle's right edge.
    void expectCreatorLine (const juce::Image& image, juce::Colour background)
    {
        // Searches the full width from y 690 to 750; a pixel more than 40 from the background
        // counts as text.
        const auto text = boundsOfPixels (image, { 0, 690, 1000, 60 },
                                          [background] (juce::Colour c) { return colourDistance (c, background) > 40; });

        ASSERT_FALSE (text.isEmpty());
        EXPECT_TRUE (creatorStrip.contains (text)) << text.toString();
        // Together these require the text to be right-aligned to within 3 pixels and to start more
        // than 60 pixels in from the strip's left edge.
        EXPECT_GE (text.getRight(), creatorStrip.getRight() - 3);
        EXPECT_GT (text.getX(), creatorStrip.getX() + 60);
    }

    void expectKnobsDrawnOverTheirPlaces (const Editor& editor, const juce::Image& image, juce::Colour knobColour)
    {
        for (int i = 0; i < Editor::numKnobs; ++i)
        {
            const auto& knob = editor.getKnob (i);
            if (! knob.isVisible())
                continue;

            // The knob is drawn centred in its bounds reduced by 4 pixels.
            const auto area = knob.getBounds().reduced (4).toFloat();
            const auto centre = area.getCentre().toInt();
            // A distance of 8 allows for edge smoothing while still requiring the cap colour at
            // the centre.
            EXPECT_LE (colourDistance (image.getPixelAt (centre.x, centre.y), knobColour), 8) << knob.getName();
        }
    }
}

TEST (EditorPainting, EachPageShowsItsPictureKnobsAndCreatorLine)
{
    // The artwork must outlive the fixture, which is given only a pointer to it.
    const auto artwork = plainArtwork();
    EditorFixture f (artwork.get());

    for (const auto& page : pageCases)
    {
        SCOPED_TRACE (nameOf (page.view));
        showView (*f.editor, page.view);
        const auto image = render (*f.editor);
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 1000, 750));

        const auto points = uncoveredPoints (*f.editor);
        // Requiring more than 50 points keeps the picture check from passing on an almost empty
        // sample.
        ASSERT_GT (points.size(), 50u);

        // ASSERT stops at the first wrong pixel instead of reporting hundreds.
        for (auto point : points)
            ASSERT_LE (colourDistance (image.getPixelAt (point.x, point.y), page.pictureColour), 1) << point.toString();

        expectKnobsDrawnOverTheirPlaces (*f.editor, image, preparedCapColour);
        expectCreatorLine (image, page.pictureColour);
    }
}

TEST (EditorPainting, LitButtonsGlowOverThePicture)
{
    const auto artwork = plainArtwork();
    EditorFixture f (artwork.get());

    // Oscillator page: the lit waveform buttons 0, 3 and 7 glow, the others do not.
    const auto image = render (*f.editor);

    // Buttons 0 to 8 are the waveform buttons; by default only 0, 3 and 7 are lit.
    for (int i = 0; i < 9; ++i)
    {
        const auto centre = f.editor->getButton (i).getBounds().getCentre();
        const bool glows = colourDistance (image.getPixelAt (centre.x, centre.y), oscillatorPageColour) > 40;
        EXPECT_EQ (glows, f.editor->getButton (i).getToggleState()) << "button " << i;
    }

    // PRESETS shows its caption, ENVELOPE and FX nothing at all.
    auto drawnIn = [&] (int buttonIndex) {
        // True when any pixel inside the button's rectangle is more than 40 from the page colour.
        return ! boundsOfPixels (image, f.editor->getButton (buttonIndex).getBounds(),
                                 [] (juce::Colour c) { return colourDistance (c, oscillatorPageColour) > 40; })
                     .isEmpty();
    };

    EXPECT_TRUE (drawnIn (Editor::presetsButton));
    EXPECT_FALSE (drawnIn (Editor::envelopePageButton));
    EXPECT_FALSE (drawnIn (Editor::effectsPageButton));
}

TEST (EditorPainting, ThePictureIsStretchedOverTheWholeWindow)
{
    auto artwork = plainArtwork();
    const juce::Colour topLeft (0xff102030), topRight (0xff603010), bottomLeft (0xff106030), bottomRight (0xff505070);
    // The picture is made at the design size, so its middle at (724, 543) scales to (500, 375) in
    // the window.
    artwork.oscillatorPage = encodePng (quarteredPicture (1448, 1086, topLeft, topRight, bottomLeft, bottomRight));
    EditorFixture f (artwork.get());

    const auto image = render (*f.editor);

    // The picture's middle lands at (500, 375) of the window.
    const std::pair<juce::Point<int>, juce::Colour> probes[] {
        { { 497, 20 }, topLeft },
        { { 503, 20 }, topRight },
        { { 497, 700 }, bottomLeft },
        { { 503, 700 }, bottomRight },
        { { 20, 372 }, topLeft },
        { { 20, 378 }, bottomLeft },
        { { 980, 372 }, topRight },
        { { 980, 378 }, bottomRight },
    };

    // Each probe stays 3 pixels from the seam's row or column, on the side whose colour it
    // expects.
    for (const auto& [point, colour] : probes)
        EXPECT_LE (colourDistance (image.getPixelAt (point.x, point.y), colour), 1) << point.toString();
}

TEST (EditorPainting, APageWhosePictureFailsToDecodeIsBlackWithItsControls)
{
    auto artwork = plainArtwork();
    artwork.effectsPage = undecodableBytes();
    EditorFixture f (artwork.get());

    f.editor->selectPage (2);
    // The decode failure shows as an invalid image for that page only.
    EXPECT_FALSE (f.editor->getCurrentPageImage().isValid());

    const auto image = render (*f.editor);

    // Exact equality: a page with no picture is filled with opaque black, not a near colour.
    for (auto point : uncoveredPoints (*f.editor))
        ASSERT_EQ (image.getPixelAt (point.x, point.y), juce::Colour (0xff000000)) << point.toString();

    expectKnobsDrawnOverTheirPlaces (*f.editor, image, preparedCapColour);
    expectCreatorLine (image, juce::Colours::black);

    // The effect switches are on and glow on the black page.
    for (int i = 9; i <= 12; ++i)
    {
        // Switches 9 to 12 default to on, so each one should glow against the black.
        const auto centre = f.editor->getButton (i).getBounds().getCentre();
        EXPECT_GT (colourDistance (image.getPixelAt (centre.x, centre.y), juce::Colours::black), 40) << "switch " << i;
    }

    // The other pages keep their pictures.
    f.editor->selectPage (0);
    const auto oscillatorPage = render (*f.editor);
    // (5, 5) is a corner far from any control, so it shows the picture itself.
    EXPECT_LE (colourDistance (oscillatorPage.getPixelAt (5, 5), oscillatorPageColour), 1);
}

TEST (EditorPainting, KnobsAreVectorKnobsWhenTheKnobPictureFailsToDecode)
{
    auto artwork = plainArtwork();
    artwork.knob = undecodableBytes();
    EditorFixture f (artwork.get());

    // The knob picture failed to decode, so the look's knob image is invalid and knobs fall back
    // to vector drawing.
    EXPECT_FALSE (f.editor->getConsoleLook().getKnobImageSmall().isValid());

    const auto image = render (*f.editor);

    // Knobs 0 to 8 are the oscillator page's, and that page is the one shown when the editor
    // opens.
    for (int i = 0; i < 9; ++i)
    {
        // Something opaque and unlike the page is drawn at every knob's centre.
        const auto centre = f.editor->getKnob (i).getBounds().reduced (4).toFloat().getCentre().toInt();
        EXPECT_GT (colourDistance (image.getPixelAt (centre.x, centre.y), oscillatorPageColour), 40) << "knob " << i;
    }
}

TEST (EditorPainting, EmbeddedPicturesAreDrawnPixelForPixelAtTheDesignSize)
{
    EditorFixture f;
    // At the design size the picture maps pixel for pixel onto the window, so the two can be
    // compared at the same coordinates.
    f.editor->setSize (EditorLayout::designWidth, EditorLayout::designHeight);

    struct Picture
    {
        View view;
        const char* data;
        int size;
    };
    const Picture pictures[] {
        { View::oscillators, ZyrvaneArtwork::oscillator_page_png, ZyrvaneArtwork::oscillator_page_pngSize },
        { View::volumeEnvelope, ZyrvaneArtwork::volume_envelope_page_png, ZyrvaneArtwork::volume_envelope_page_pngSize },
        { View::pitchEnvelope, ZyrvaneArtwork::pitch_envelope_page_png, ZyrvaneArtwork::pitch_envelope_page_pngSize },
        { View::effects, ZyrvaneArtwork::effects_page_png, ZyrvaneArtwork::effects_page_pngSize },
    };

    for (const auto& page : pictures)
    {
        SCOPED_TRACE (nameOf (page.view));
        // Decodes the same embedded bytes on its own to get the reference pixels.
        const auto picture = juce::ImageFileFormat::loadFrom (page.data, (size_t) page.size);
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 1448, 1086));
        // With no alpha channel, the picture's pixels are what the window should show, without
        // blending against anything beneath.
        EXPECT_FALSE (picture.hasAlphaChannel());

        showView (*f.editor, page.view);
        const auto image = render (*f.editor);

        // Points in the frame, clear of every control and of the creator line.
        for (juce::Point<int> point : { juce::Point<int> (10, 10), { 700, 8 }, { 1438, 10 }, { 10, 1076 }, { 700, 1078 }, { 12, 540 } })
        {
            // A probe near a control would test that control's drawing rather than the picture, so
            // this fails loudly instead.
            ASSERT_FALSE (isUnderAVisibleControl (*f.editor, point));
            EXPECT_LE (colourDistance (image.getPixelAt (point.x, point.y), picture.getPixelAt (point.x, point.y)), 1)
                << point.toString();
        }
    }
}
