/*
 * Checks the knob artwork's shape and colours by sampling pixels along rays from the picture's
 * centre at (400, 400). The fixture loads the picture once per suite and, for each of 1440 rays,
 * records the outermost pixel that is not near-white. The tests use that outline to judge the
 * knob's size, centring, scalloped rim and solid interior. They also walk inward from it to find
 * the gold cap, the black skirt and the pointer.
 */
#include "PictureAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace artwork_test;

namespace
{
    // The editor crops 25 pixels off each edge, keeps what lies within 0.495 of the
    // crop's width of its centre, and turns every near-white pixel transparent.
    constexpr int cropInset = 25;
    // The crop is 800 - 2*25 = 750 pixels wide, so its centre is 375 and the kept radius is
    // 0.495*750 = 371.25.
    constexpr float cropCentre = 375.0f;
    constexpr float keptRadius = 371.25f;

    // Each of red, green and blue must be 245 or above; alpha plays no part.
    bool nearWhite (const std::array<juce::uint8, 4>& p) { return p[0] >= 245 && p[1] >= 245 && p[2] >= 245; }

    float editorDistance (int x, int y)
    {
        // Measured in the crop's coordinates: picture pixel (25, 25) is the crop's (0, 0), so
        // pixel (400, 400) lies at distance 0 from its centre.
        return std::hypot (cropCentre - static_cast<float> (x - cropInset), cropCentre - static_cast<float> (y - cropInset));
    }

    constexpr float pi = 3.14159265358979f;

    // Clockwise from 12 o'clock, in radians, about the picture's centre.
    juce::Point<int> pointAt (float angle, float radius)
    {
        // Flooring picks the pixel that contains the point. Radius 399 at angle 0 gives (400, 1),
        // so every ray stays inside the 800-pixel picture.
        return { static_cast<int> (std::floor (400.0f + radius * std::sin (angle))),
                 static_cast<int> (std::floor (400.0f - radius * std::cos (angle))) };
    }

    class KnobPicture : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            pixels = std::make_unique<Pixels> (loadPicture (resourceFile ("knob.png")));
            ASSERT_EQ (pixels->width, 800);
            ASSERT_EQ (pixels->height, 800);

            // The knob's outline: along each ray, the outermost pixel that is not background.
            for (int i = 0; i < rays; ++i)
            {
                const auto angle = 2.0f * pi * static_cast<float> (i) / rays;
                edge[i] = 0.0f;

                // The walk goes inward in half-pixel steps from 399. A ray that meets only
                // background keeps an edge of 0.
                for (float r = 399.0f; r > 0.0f; r -= 0.5f)
                {
                    const auto p = pointAt (angle, r);
                    if (! nearWhite (pixels->at (p.x, p.y)))
                    {
                        edge[i] = r;
                        break;
                    }
                }
            }
        }

        static void TearDownTestSuite() { pixels.reset(); }

        static float luminanceAt (float angle, float radius)
        {
            const auto p = pointAt (angle, radius);
            return pixels->luminance (p.x, p.y);
        }

        // 1440 rays, a quarter of a degree apart.
        static constexpr int rays = 1440;
        static inline std::unique_ptr<Pixels> pixels;
        // Each ray's outline radius in pixels, filled once and shared by every test in the suite.
        static inline float edge[rays] {};
    };
}  // namespace

TEST_F (KnobPicture, KnobLiesWithinTheKeptCircleOnAPlainBackground)
{
    int strayKnobPixels = 0, impureBackground = 0;

    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const auto& p = pixels->at (x, y);
            const auto outsideCrop = x < cropInset || y < cropInset || x >= 800 - cropInset || y >= 800 - cropInset;
            // A pixel lies outside once it falls in the 25-pixel border or more than 371.25 from
            // the crop's centre.
            const auto outsideCircle = outsideCrop || editorDistance (x, y) > keptRadius;

            if (outsideCircle && ! nearWhite (p))
                ++strayKnobPixels;

            // Outside the circle the background must be exactly 254 in each channel, which is
            // stricter than near-white.
            if (outsideCircle && (p[0] != 254 || p[1] != 254 || p[2] != 254))
                ++impureBackground;
        }

    EXPECT_EQ (strayKnobPixels, 0) << "knob pixels the editor would cut away";
    EXPECT_EQ (impureBackground, 0) << "background that is not plain (254, 254, 254)";
}

TEST_F (KnobPicture, KnobIsCentredAndAboutSixHundredSeventyFivePixelsAcross)
{
    double sx = 0.0, sy = 0.0;
    int count = 0;

    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
            if (! nearWhite (pixels->at (x, y)))
            {
                sx += x;
                sy += y;
                ++count;
            }

    ASSERT_GT (count, 0);
    // The mean position of the non-background pixels must lie within a pixel of 399.5, the middle
    // of pixels 0 to 799.
    EXPECT_NEAR (sx / count, 399.5, 1.0);
    EXPECT_NEAR (sy / count, 399.5, 1.0);

    const auto widest = *std::max_element (std::begin (edge), std::end (edge));
    const auto narrowest = *std::min_element (std::begin (edge), std::end (edge));
    // The widest ray radius, doubled, is the knob's diameter: 675 give or take 25.
    EXPECT_NEAR (2.0f * widest, 675.0f, 25.0f);

    // A scalloped rim: deep notches, many of them, all the way round.
    EXPECT_GT (widest - narrowest, 10.0f);

    int notches = 0;
    for (int i = 0; i < rays; ++i)
    {
        const auto before = edge[(i + rays - 1) % rays], here = edge[i], after = edge[(i + 1) % rays];
        // A notch is an outline minimum: below the previous ray, not above the next, and more than
        // 8 pixels inside the widest radius. The modulo wraps ray 0 and ray 1439 round to each
        // other.
        notches += (here < before && here <= after && here < widest - 8.0f) ? 1 : 0;
    }

    EXPECT_GE (notches, 10);
}

TEST_F (KnobPicture, NoPixelInsideTheKnobReadsAsBackground)
{
    // The tested circle is kept 2 pixels inside the narrowest outline radius, so the scallops
    // themselves are not counted.
    const auto inner = *std::min_element (std::begin (edge), std::end (edge)) - 2.0f;
    int holes = 0;

    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
            if (std::hypot (x + 0.5f - 400.0f, y + 0.5f - 400.0f) < inner && nearWhite (pixels->at (x, y)))
                ++holes;

    EXPECT_EQ (holes, 0) << "near-white pixels inside the knob would become holes";
}

TEST_F (KnobPicture, GoldCapOnABlackSkirtWithTheBlackPointerAtTwelveOClock)
{
    // The cap's radius: along each ray, the outermost warm metal pixel.
    std::vector<float> capEdges;

    // Every eighth ray, 180 in all, is walked inward from its outline.
    for (int i = 0; i < rays; i += 8)
    {
        const auto angle = 2.0f * pi * static_cast<float> (i) / rays;

        for (float r = edge[i]; r > 0.0f; r -= 0.5f)
        {
            const auto p = pointAt (angle, r);
            const auto& c = pixels->at (p.x, p.y);

            // Warm metal means red above 120 and more than 25 above blue.
            if (c[0] > 120 && c[0] - c[2] > 25)
            {
                capEdges.push_back (r);
                break;
            }
        }
    }

    ASSERT_FALSE (capEdges.empty());
    std::sort (capEdges.begin(), capEdges.end());
    // The median of the sorted radii, so a few stray rays cannot move it.
    const auto capRadius = capEdges[capEdges.size() / 2];
    EXPECT_NEAR (2.0f * capRadius, 560.0f, 30.0f);

    // The skirt between the cap and the scallops is black rubber.
    const auto skirtMiddle = 0.5f * (capRadius + *std::min_element (std::begin (edge), std::end (edge)));
    // Every tenth ray, sampled midway between the cap and the narrowest outline, must have no
    // channel above 89.
    for (int i = 0; i < rays; i += 10)
    {
        const auto p = pointAt (2.0f * pi * static_cast<float> (i) / rays, skirtMiddle);
        const auto& c = pixels->at (p.x, p.y);
        ASSERT_LT (juce::jmax (c[0], c[1], c[2]), 90) << "skirt not black at ray " << i;
    }

    // Around a circle at 60 % of the cap's radius, the one dark place is straight up.
    float darkest = 1.0e9f, darkestAngle = 0.0f;
    std::vector<float> levels;

    for (int i = 0; i < 720; ++i)
    {
        const auto angle = 2.0f * pi * static_cast<float> (i) / 720.0f;
        const auto level = luminanceAt (angle, 0.6f * capRadius);
        levels.push_back (level);

        if (level < darkest)
        {
            darkest = level;
            // Angles past pi become negative, so a dark spot just left of twelve o'clock reads
            // near 0 degrees rather than near 360.
            darkestAngle = angle > pi ? angle - 2.0f * pi : angle;
        }
    }

    std::sort (levels.begin(), levels.end());
    EXPECT_NEAR (darkestAngle * 180.0f / pi, 0.0f, 2.0f);
    EXPECT_LT (darkest, 40.0f);
    // The median luminance around the circle must stay above 110, so the single dark spot is the
    // pointer and not a dim cap.
    EXPECT_GT (levels[levels.size() / 2], 110.0f) << "the cap should be bright metal elsewhere";

    // The pointer runs along the outer two thirds of the radius, up to just inside the rim.
    EXPECT_GT (luminanceAt (0.0f, 0.2f * capRadius), 80.0f);
    // The pointer must be dark from 40 % to 90 % of the cap's radius, while 20 % is still bright.
    for (auto fraction : { 0.4f, 0.55f, 0.7f, 0.85f, 0.9f })
        EXPECT_LT (luminanceAt (0.0f, fraction * capRadius), 40.0f) << "at " << fraction << " of the radius";
}
