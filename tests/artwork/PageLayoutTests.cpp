/*
 * Checks the rendered editor page pictures against the design rectangles the editor lays its
 * controls out in, all on the 1448 by 1086 design grid. The suite loads the four page pictures
 * once into shared Pixels copies indexed by Page, and each test reads them through page(). Knob
 * tests pick light scale dots out with findBlobs and fit a circle through them with fitCircle.
 * Button tests find the extent of everything that differs from the surrounding panel brightness.
 * The remaining tests sample mean colours, red or orange blobs, or flat regions in fixed areas.
 */
#include "PictureAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace artwork_test;

namespace
{
    using Rect = juce::Rectangle<int>;

    // The enumerators double as indices into pageFiles and the pages array, so their order must
    // match the order of the file names.
    enum Page
    {
        oscillatorPage,
        volumePage,
        pitchPage,
        effectsPage
    };

    // One picture per Page, in enumerator order; SetUpTestSuite loads exactly these four entries.
    const char* pageFiles[] { "oscillator_page.png", "volume_envelope_page.png", "pitch_envelope_page.png", "effects_page.png" };

    // The editor's design rectangles (1448 by 1086 grid) that the pictures print under.
    struct Spot
    {
        Page page;
        const char* name;
        // In design pixels. For a knob, the fitted scale centre must match this rectangle's
        // centre; for a button, the printed face must start at its upper left corner.
        Rect rect;
        int shadowReach = 18;  // how far below and to the right the search may see only shadow (0: not checked)
    };

    // Collects every knob rectangle: level, detune and pan knobs for three oscillator bands 305
    // design pixels apart, six stage and three tension knobs on each envelope page, one
    // pitch-depth knob and thirteen 120 by 120 effect knobs. That makes 41 spots, all with the
    // default shadowReach, which the knob test never reads.
    std::vector<Spot> knobSpots()
    {
        std::vector<Spot> spots;

        for (int band = 0; band < 3; ++band)
        {
            // For level and detune, band 0 starts at y 125, band 1 at 430 and band 2 at 735.
            const int dy = 305 * band;
            spots.push_back ({ oscillatorPage, "level", { 570, 125 + dy, 170, 175 } });
            spots.push_back ({ oscillatorPage, "detune", { 799, 125 + dy, 170, 175 } });
            spots.push_back ({ oscillatorPage, "pan", { 1030, 176 + dy, 110, 120 } });
        }

        for (auto page : { volumePage, pitchPage })
        {
            // Stage knobs step 200 to the right, from x 135 to 1135.
            for (int i = 0; i < 6; ++i)
                spots.push_back ({ page, "stage", { 135 + 200 * i, 393, 150, 170 } });
            // Tension knobs sit between the stages, at x 340, 540 and 740.
            for (int i = 0; i < 3; ++i)
                spots.push_back ({ page, "tension", { 340 + 200 * i, 684, 140, 145 } });
        }

        spots.push_back ({ pitchPage, "pitchdepth", { 1010, 654, 185, 200 } });

        // Top left corners of the effect knobs, row by row. The one at 1070, 619 sits four pixels
        // above its row-mates at 623.
        const std::pair<int, int> effects[] {
            { 195, 138 },
            { 435, 138 },
            { 1070, 138 },
            { 195, 378 },
            { 435, 378 },
            { 752, 378 },
            { 1070, 378 },
            { 195, 623 },
            { 435, 623 },
            { 1070, 619 },
            { 195, 848 },
            { 435, 848 },
            { 1070, 848 },
        };
        for (auto [x, y] : effects)
            spots.push_back ({ effectsPage, "effect", { x, y, 120, 120 } });

        return spots;
    }

    // Collects the rectangles where a button or switch face should be printed, together with how
    // far past their lower right edges only shadow may show.
    std::vector<Spot> buttonSpots()
    {
        std::vector<Spot> spots;

        // Three waveform buttons per band, 140 apart in x and 305 apart in y.
        // SecondBandSquareButtonFaceIsPrintedWarmer samples the same grid.
        for (int band = 0; band < 3; ++band)
            for (int w = 0; w < 3; ++w)
                spots.push_back ({ oscillatorPage, "waveform", { 119 + 140 * w, 190 + 305 * band, 110, 105 } });

        spots.push_back ({ oscillatorPage, "ENVELOPE", { 1185, 150, 155, 95 } });
        spots.push_back ({ oscillatorPage, "FX", { 1185, 265, 155, 95 } });

        // The three view buttons appear at the same places on both envelope pages.
        for (auto page : { volumePage, pitchPage })
        {
            spots.push_back ({ page, "VOLUME ENV", { 245, 115, 275, 100 } });
            spots.push_back ({ page, "PITCH ENV", { 575, 115, 275, 100 } });
            spots.push_back ({ page, "<", { 900, 115, 275, 100 } });
        }

        // A knob's scale starts 18 pixels below the upper three switches; under
        // the filter switch the low-pass knob's scale begins at once, so there
        // only the switch's reach, not its end, can be checked.
        for (int y : { 85, 330, 570 })
            spots.push_back ({ effectsPage, "switch", { 420, y, 85, 40 }, 8 });
        // A reach of 0 turns off the check that the printed area ends inside the search window.
        spots.push_back ({ effectsPage, "switch", { 420, 810, 85, 40 }, 0 });

        spots.push_back ({ effectsPage, "<", { 1230, 85, 100, 60 } });
        return spots;
    }

    // Converts the radians from atan2 to degrees in the knob test.
    constexpr float pi = 3.14159265358979f;

    // Loads the four page pictures once for the whole suite and hands them out by Page through
    // page().
    class PagePictures : public ::testing::Test
    {
    protected:
        // Each picture must be exactly the design grid's size, because every rectangle in this
        // file is in design pixels and is used without scaling.
        static void SetUpTestSuite()
        {
            for (int i = 0; i < 4; ++i)
            {
                pages[i] = std::make_unique<Pixels> (loadPicture (resourceFile (pageFiles[i])));
                ASSERT_EQ (pages[i]->width, 1448);
                ASSERT_EQ (pages[i]->height, 1086);
            }
        }

        // Frees the shared pictures after the suite's last test.
        static void TearDownTestSuite()
        {
            for (auto& p : pages)
                p.reset();
        }

        // Valid only between SetUpTestSuite and TearDownTestSuite, while pages holds the loaded
        // pictures.
        static const Pixels& page (Page p) { return *pages[p]; }

        // Averages red, green and blue over every pixel of area and ignores alpha. The area must
        // be non-empty and lie inside the picture. Each mean is truncated to a whole channel
        // value.
        static juce::Colour meanColour (const Pixels& pixels, Rect area)
        {
            double r = 0.0, g = 0.0, b = 0.0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto& c = pixels.at (x, y);
                    r += c[0];
                    g += c[1];
                    b += c[2];
                }
            // The pixel count. For the 40 by 10 warmth patches it is 400.
            const auto n = static_cast<double> (area.getWidth() * area.getHeight());
            return juce::Colour (static_cast<juce::uint8> (r / n), static_cast<juce::uint8> (g / n), static_cast<juce::uint8> (b / n));
        }

        // Plain surface: no light print, and along each row no more than a trace of
        // pixels far from the row's median (a horizontal frame or panel edge is fine).
        static void expectPlain (const Pixels& pixels, Rect area)
        {
            int brightest = 0, outliers = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                std::vector<float> row;
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    // Luminance is weighted towards green, so the brightness limits below are in
                    // those weighted units, from 0 to 255.
                    row.push_back (pixels.luminance (x, y));
                    brightest = juce::jmax (brightest, static_cast<int> (row.back()));
                }

                auto sorted = row;
                // nth_element on a copy moves the middle value to index size/2 in linear time. For
                // an even width this is the upper of the two middle values.
                std::nth_element (sorted.begin(), sorted.begin() + static_cast<long> (sorted.size() / 2), sorted.end());
                const auto median = sorted[sorted.size() / 2];

                // A pixel counts as structure when it lies more than 30 from its row's median. A
                // horizontal line across the whole row shifts that row's median with it, so it
                // adds no outliers.
                for (auto v : row)
                    outliers += std::abs (v - median) > 30.0f ? 1 : 0;
            }

            // Truncated luminance must stay at 139 or below everywhere in the area.
            EXPECT_LT (brightest, 140) << "light print in a plain area";
            // At most one percent of the area may be outliers. For the 190 by 45 presets area that
            // is 85 pixels.
            EXPECT_LE (outliers, area.getWidth() * area.getHeight() / 100) << "structure in a plain area";
        }

        // Indexed by Page. Filled by SetUpTestSuite and emptied by TearDownTestSuite.
        static inline std::unique_ptr<Pixels> pages[4];
    };
}  // namespace

TEST_F (PagePictures, EachPrintedKnobScaleIsCentredInItsKnobRectangle)
{
    for (const auto& spot : knobSpots())
    {
        SCOPED_TRACE (juce::String (pageFiles[spot.page]) + " " + spot.name + " at " + spot.rect.toString());
        const auto& pixels = page (spot.page);

        // Scale dots: small, round, light blobs inside the rectangle.
        std::vector<juce::Point<float>> dots;
        for (const auto& blob : findBlobs (pixels, spot.rect, [&] (int x, int y) { return pixels.luminance (x, y) > 150.0f; }))
        {
            const auto w = blob.bounds.getWidth(), h = blob.bounds.getHeight();
            const auto filled = static_cast<float> (blob.area) / static_cast<float> (w * h);
            // Luminance above 150 marks light print. A 3 by 3 blob of 8 pixels fills 8/9 of its
            // box and passes, while a 10 by 2 stroke fails the squareness test. Adding half a
            // pixel to the centroid moves it from a pixel's top left corner to its middle,
            // matching getCentre of the float rectangle.
            if (blob.area >= 6 && w <= 10 && h <= 10 && std::abs (w - h) <= 1 && filled > 0.6f)
                dots.push_back (blob.centroid + juce::Point<float> (0.5f, 0.5f));
        }

        // Parts of the marks beside a scale can pass for dots: drop the worst
        // misfit while it lies clearly off the circle.
        auto ring = fitCircle (dots);
        // At most three dots are dropped, and only while more than 9 remain, so at least 9 are
        // left for the assertion below. The loop stops as soon as every dot lies within 1.5 pixels
        // of the fitted circle.
        for (int dropped = 0; dropped < 3 && ring.worstResidual >= 1.5f && dots.size() > 9; ++dropped)
        {
            const auto centre = ring.centre;
            const auto radius = ring.radius;
            const auto residual = [&] (auto dot) { return std::abs (dot.getDistanceFrom (centre) - radius); };
            // Removes the dot farthest from the current circle, then the fit is redone without it.
            dots.erase (std::max_element (dots.begin(), dots.end(), [&] (auto a, auto b) { return residual (a) < residual (b); }));
            ring = fitCircle (dots);
        }

        // ASSERT returns from the whole test, so a spot with too few dots also ends the checks of
        // the spots after it.
        ASSERT_GE (dots.size(), 9u);
        const auto rectCentre = spot.rect.toFloat().getCentre();

        // The editor truncates the scaled rectangle to whole window pixels, so
        // its knob lands up to about two design pixels up and left of centre.
        EXPECT_NEAR (ring.centre.x, rectCentre.x, 2.5f);
        EXPECT_NEAR (ring.centre.y, rectCentre.y, 2.5f);
        EXPECT_LT (ring.worstResidual, 1.5f) << "the dots do not lie on one circle";

        // The scale covers the knob's travel, 7 o'clock to 5 o'clock, open at the bottom.
        float lowest = 180.0f, highest = -180.0f;
        for (auto d : dots)
        {
            // Measures the angle clockwise from straight up, since y grows downward: 0 at 12
            // o'clock, +90 at 3 o'clock, ±180 at 6 o'clock. 7 o'clock is −150 and 5 o'clock is
            // +150.
            const auto angle = std::atan2 (d.x - ring.centre.x, ring.centre.y - d.y) * 180.0f / pi;
            // The 60 degree gap centred on 6 o'clock must be empty.
            EXPECT_LT (std::abs (angle), 150.0f) << "a dot in the gap at the bottom";
            lowest = juce::jmin (lowest, angle);
            highest = juce::jmax (highest, angle);
        }

        // Both ends of the scale must reach within 15 degrees of the ends of the travel.
        EXPECT_LT (lowest, -135.0f);
        EXPECT_GT (highest, 135.0f);
    }
}

TEST_F (PagePictures, EachPrintedButtonAndSwitchLiesUnderItsButtonRectangle)
{
    for (const auto& spot : buttonSpots())
    {
        SCOPED_TRACE (juce::String (pageFiles[spot.page]) + " " + spot.name + " at " + spot.rect.toString());
        const auto& pixels = page (spot.page);

        // Look a little beyond the rectangle: more to the lower right, where the shadow falls.
        const auto window = Rect::leftTopRightBottom (spot.rect.getX() - 6, spot.rect.getY() - 6, spot.rect.getRight() + spot.shadowReach,
                                                      spot.rect.getBottom() + spot.shadowReach);

        // The panel brightness is the median luminance along the window's edge, where only panel
        // or shadow should lie. The top and bottom rows are sampled, then the left and right
        // columns, so corners count twice.
        std::vector<float> border;
        for (int x = window.getX(); x < window.getRight(); ++x)
            border.insert (border.end(), { pixels.luminance (x, window.getY()), pixels.luminance (x, window.getBottom() - 1) });
        for (int y = window.getY(); y < window.getBottom(); ++y)
            border.insert (border.end(), { pixels.luminance (window.getX(), y), pixels.luminance (window.getRight() - 1, y) });
        std::nth_element (border.begin(), border.begin() + static_cast<long> (border.size() / 2), border.end());
        const auto panel = border[border.size() / 2];

        // Starts as an inverted box, so the first differing pixel sets all four sides. If nothing
        // differs, left stays at the window's right edge and the checks below fail.
        int left = window.getRight(), top = window.getBottom(), right = window.getX(), bottom = window.getY();
        // Any pixel more than 12 away from the panel luminance counts as printed face or shadow.
        for (int y = window.getY(); y < window.getBottom(); ++y)
            for (int x = window.getX(); x < window.getRight(); ++x)
                if (std::abs (pixels.luminance (x, y) - panel) > 12.0f)
                {
                    left = juce::jmin (left, x);
                    top = juce::jmin (top, y);
                    right = juce::jmax (right, x + 1);
                    bottom = juce::jmax (bottom, y + 1);
                }

        // Starts at the rectangle's upper left edges and reaches its lower right
        // ones; beyond them only its shadow.
        EXPECT_GE (left, spot.rect.getX() - 1);
        // The face must start between 1 pixel before and 5 pixels after the rectangle's upper left
        // edges. For a rectangle at x 1185, left must fall in 1184 to 1190.
        EXPECT_LE (left, spot.rect.getX() + 5);
        EXPECT_GE (top, spot.rect.getY() - 1);
        EXPECT_LE (top, spot.rect.getY() + 5);
        // Right and bottom only need to come within 5 pixels of the far edges; how far beyond them
        // anything may show is limited by the shadowReach check.
        EXPECT_GE (right, spot.rect.getRight() - 5);
        EXPECT_GE (bottom, spot.rect.getBottom() - 5);

        if (spot.shadowReach > 0)
        {
            // The last two columns and rows of the window must stay at panel brightness. With
            // reach 18 and a rectangle ending at x 1340, the window ends at 1358, and nothing may
            // differ at x 1356 or 1357.
            EXPECT_LT (right, window.getRight() - 1);
            EXPECT_LT (bottom, window.getBottom() - 1);
        }
    }
}

TEST_F (PagePictures, NothingIsPrintedUnderThePresetsButton)
{
    // The strip where the presets button is placed on the oscillator page must be bare.
    expectPlain (page (oscillatorPage), { 1010, 35, 190, 45 });
}

TEST_F (PagePictures, BottomFrameIsPlainWhereTheCreatorLineGoes)
{
    for (auto p : { oscillatorPage, volumePage, pitchPage, effectsPage })
    {
        SCOPED_TRACE (pageFiles[p]);
        // A 338 by 32 strip in the lower right of each page, reaching x 1436 and y 1082.
        expectPlain (page (p), { 1098, 1050, 338, 32 });
    }
}

TEST_F (PagePictures, RedLampsSitBesideTheSecondAndThirdOscillatorTitlesOnly)
{
    const auto& pixels = page (oscillatorPage);
    std::vector<juce::Point<float>> lamps;

    // Strongly red pixels anywhere on the oscillator page. Blobs of 10 pixels or fewer count as
    // specks and are ignored.
    for (const auto& blob : findBlobs (pixels, { 0, 0, 1448, 1086 }, [&] (int x, int y) {
             const auto& c = pixels.at (x, y);
             return c[0] > 150 && c[1] < 110 && c[2] < 110;
         }))
        if (blob.area > 10)
            lamps.push_back (blob.centroid + juce::Point<float> (0.5f, 0.5f));

    // Exactly two lamps. Sorted top to bottom, each must lie within 3 pixels of its own title
    // position.
    ASSERT_EQ (lamps.size(), 2u);
    std::sort (lamps.begin(), lamps.end(), [] (auto a, auto b) { return a.y < b.y; });
    EXPECT_LT (lamps[0].getDistanceFrom ({ 97.0f, 462.0f }), 3.0f);
    EXPECT_LT (lamps[1].getDistanceFrom ({ 96.0f, 763.0f }), 3.0f);
}

TEST_F (PagePictures, EnvelopePagesLightTheirOwnViewButtonAndTheOnOffLamp)
{
    // Strips across the VOLUME ENV and PITCH ENV button faces, lying inside those buttons'
    // rectangles at x 245 and 575.
    const Rect volumeFace { 300, 175, 165, 20 }, pitchFace { 630, 175, 165, 20 };

    // Lit means a red channel above 150 and more than 80 above blue. Dark means a perceived
    // brightness below 0.35.
    auto isLit = [] (juce::Colour c) { return c.getRed() > 150 && c.getRed() - c.getBlue() > 80; };
    auto isDark = [] (juce::Colour c) { return c.getPerceivedBrightness() < 0.35f; };

    EXPECT_TRUE (isLit (meanColour (page (volumePage), volumeFace)));
    EXPECT_TRUE (isDark (meanColour (page (volumePage), pitchFace)));
    EXPECT_TRUE (isLit (meanColour (page (pitchPage), pitchFace)));
    EXPECT_TRUE (isDark (meanColour (page (pitchPage), volumeFace)));

    for (auto p : { volumePage, pitchPage })
    {
        SCOPED_TRACE (pageFiles[p]);
        const auto& pixels = page (p);
        // Searches a 100 by 60 box for strongly red, fairly green, low-blue pixels. The box's own
        // centre, 713, 321, is where the lamp must be.
        const auto blobs = findBlobs (pixels, { 663, 291, 100, 60 }, [&] (int x, int y) {
            const auto& c = pixels.at (x, y);
            return c[0] > 200 && c[1] > 100 && c[2] < 120 && c[0] - c[2] > 100;
        });

        ASSERT_FALSE (blobs.empty());
        // Taking the biggest blob means small specks of the lamp colour elsewhere in the box do
        // not matter.
        const auto biggest = *std::max_element (blobs.begin(), blobs.end(), [] (auto& a, auto& b) { return a.area < b.area; });
        EXPECT_LT ((biggest.centroid + juce::Point<float> (0.5f, 0.5f)).getDistanceFrom ({ 713.0f, 321.0f }), 3.0f);
    }
}

TEST_F (PagePictures, SecondBandSquareButtonFaceIsPrintedWarmer)
{
    const auto& pixels = page (oscillatorPage);

    // A patch of each face below its lamp window.
    auto warmth = [&] (int waveform, int band) {
        // A 40 by 10 patch, offset 35 right and 72 down from the button's corner. For band 1,
        // waveform 1, it covers x 294 to 333 and y 567 to 576.
        const auto c = meanColour (pixels, { 119 + 140 * waveform + 35, 190 + 305 * band + 72, 40, 10 });
        // Red minus blue, negative for bluish faces.
        return static_cast<int> (c.getRed()) - static_cast<int> (c.getBlue());
    };

    for (int band = 0; band < 3; ++band)
        for (int w = 0; w < 3; ++w)
        {
            SCOPED_TRACE ("band " + juce::String (band) + " waveform " + juce::String (w));
            // Only band 1, waveform 1 must beat band 1, waveform 0 by more than 15. Every other
            // face, that reference included, must stay below 8.
            if (band == 1 && w == 1)
                EXPECT_GT (warmth (w, band), warmth (0, 1) + 15);
            else
                EXPECT_LT (warmth (w, band), 8);
        }
}
