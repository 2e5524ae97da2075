/*
 * Paints every element of a page onto a shared Canvas, layer by layer, mixing noise textures with
 * simple lighting. Surfaces are given height slopes, and lambert and glint shade them against one
 * fixed light direction built from lightX and lightY. Most elements follow the same pattern: a
 * blurred darken mask for the shadow, a flat or per-pixel paint, then a relief pass for the edges.
 * drawAnalytic is used where colour is computed per point. The seed given at construction offsets
 * every noise lookup, and each element adds its own constant so that element textures stay
 * uncorrelated. Printed marks all pass through paintLegendMask, and most through textMask, so they
 * share one look.
 */
#include "PanelPainter.h"

#include "KnobPicture.h"
#include "Noise.h"

#include <cmath>

namespace artwork
{
    namespace
    {
        constexpr float pi = 3.14159265358979f;

        struct Vec3
        {
            float x, y, z;
        };

        // The caller must not pass a zero vector, because the length is used as a divisor.
        Vec3 normalised (Vec3 v)
        {
            const auto len = std::sqrt (v.x * v.x + v.y * v.y + v.z * v.z);
            return { v.x / len, v.y / len, v.z / len };
        }

        // The light points up from the surface with z = 1.1. halfway3 lies midway between the
        // light and a viewer looking straight down along z, and glint compares normals against it.
        const Vec3 light3 = normalised ({ lightX, lightY, 1.1f });
        const Vec3 halfway3 = normalised ({ light3.x, light3.y, light3.z + 1.0f });

        // Brightness of a surface with the given height slopes, relative to a flat one.
        float lambert (float slopeX, float slopeY)
        {
            const auto n = normalised ({ -slopeX, -slopeY, 1.0f });
            // Negating the height slopes gives the surface normal. Dividing by light3.z makes a
            // flat surface return exactly 1, so values above 1 mean the surface tilts towards the
            // light. Surfaces facing away clamp to 0.
            return juce::jmax (0.0f, n.x * light3.x + n.y * light3.y + n.z * light3.z) / light3.z;
        }

        float glint (float slopeX, float slopeY, float sharpness)
        {
            const auto n = normalised ({ -slopeX, -slopeY, 1.0f });
            // Raises the cosine between the normal and the halfway vector to the power sharpness.
            // A larger sharpness gives a smaller, tighter highlight, and a flat surface still gets
            // halfway3.z to that power.
            return std::pow (juce::jmax (0.0f, n.x * halfway3.x + n.y * halfway3.y + n.z * halfway3.z), sharpness);
        }

        const juce::Rectangle<float> panelArea = layout::panel.toFloat();

        // Height of the frame's moulding: a round-over on the outer edge and a small
        // chamfer down to the panel on the inner edge.
        float frameHeight (float x, float y)
        {
            // roundOver is a quarter circle of radius 16 measured from the nearest page edge: 0 at
            // the edge, about 13.86 at 8 pixels in, and a flat 16 from 16 pixels onward. The
            // chamfer lowers the height linearly over the last 9 pixels before the panel, by up to
            // 7.65 at the panel edge.
            const auto w = static_cast<float> (layout::pageWidth), h = static_cast<float> (layout::pageHeight);
            const auto outer = juce::jmin (x, y, w - x, h - y);
            const auto roundOver = outer < 16.0f ? 16.0f * std::sqrt (juce::jmax (0.0f, 1.0f - std::pow (1.0f - outer / 16.0f, 2.0f))) : 16.0f;

            const auto dx = juce::jmax (panelArea.getX() - x, 0.0f, x - panelArea.getRight());
            const auto dy = juce::jmax (panelArea.getY() - y, 0.0f, y - panelArea.getBottom());
            const auto toPanel = std::sqrt (dx * dx + dy * dy);
            const auto chamfer = toPanel < 9.0f ? (9.0f - toPanel) * 0.85f : 0.0f;

            return roundOver - chamfer;
        }

        // along runs with the grain and across runs from the frame's outer edge. Growth rings come
        // from across, warped by noise. late picks out a band within each ring, and fibre, fine
        // and figure add streaks. piece changes the seed and the noise offset, so each frame piece
        // gets its own figure.
        Rgb walnut (float along, float across, std::uint32_t piece)
        {
            const auto s = 1000u + piece * 17u;
            const auto warp = 2.6f * fractalNoise (along / 300.0f, across / 40.0f + static_cast<float> (piece) * 7.0f, 3, s)
                            + 0.5f * valueNoise (along / 40.0f, across / 7.0f, s + 1u);
            auto ring = across * 0.11f + warp * 2.2f;
            ring -= std::floor (ring);
            const auto late = smoothStep (0.0f, 0.22f, ring) * (1.0f - smoothStep (0.45f, 1.0f, ring));
            const auto fibre = valueNoise (along * 0.012f, across * 0.85f, s + 2u);
            const auto fine = valueNoise (along * 0.05f, across * 2.1f, s + 3u);
            const auto figure = fractalNoise (along / 120.0f, across / 25.0f, 2, s + 4u);

            // t can fall outside [0, 1], so clamp01 holds the colour between the dark and light
            // browns.
            auto t = 0.42f * late + 0.28f * fibre + 0.12f * fine + 0.30f * figure - 0.06f;
            auto colour = mix (Rgb { 0.135f, 0.078f, 0.046f }, Rgb { 0.39f, 0.245f, 0.14f }, clamp01 (t));

            // Open pores: short dark dashes along the grain.
            const auto pore = cellRandom (static_cast<int> (std::floor (along / 9.0f)), static_cast<int> (std::floor (across * 1.1f)), s + 5u);
            // Pore cells are 9 pixels along the grain and about 0.9 pixels across it. Roughly 4.5
            // percent of them are darkened to 72 percent brightness, which reads as short dashes.
            if (pore > 0.955f)
                colour = colour * 0.72f;

            return colour;
        }

        Rgb blackMetal (float along, float across, std::uint32_t piece)
        {
            const auto s = 2000u + piece * 17u;
            const auto brush = valueNoise (along * 0.008f, across * 0.9f, s) - 0.5f;
            const auto fine = valueNoise (along * 0.05f, across * 2.3f, s + 1u) - 0.5f;
            const auto speck = cellRandom (static_cast<int> (along), static_cast<int> (across * 3.0f), s + 2u) - 0.5f;
            // Noise is stretched far more along the piece than across it, so the brushing reads as
            // streaks. The terms move v by at most ±21 percent, from about 0.067 to 0.103, and
            // blue gets 5 percent more than red and green.
            const auto v = 0.085f * (1.0f + 0.22f * brush + 0.12f * fine + 0.08f * speck);
            return { v, v, v * 1.05f };
        }

        // Fine powder-coat relief of the panel, in [0, 1].
        float coatHeight (float x, float y, std::uint32_t seed)
        {
            // The weights sum to 1, so the height stays in [0, 1]. The scales of 1.7 and 4.5
            // pixels make a grain only a few pixels across.
            return 0.7f * valueNoise (x / 1.7f, y / 1.7f, seed) + 0.3f * valueNoise (x / 4.5f, y / 4.5f, seed + 1u);
        }
    }  // namespace

    const Rgb PanelPainter::paintColour { 0.88f, 0.86f, 0.80f };

    PanelPainter::PanelPainter (Canvas& c, const Typefaces& f, std::uint32_t s)
        : canvas (c), fonts (f), seed (s)
    {
    }

    //==============================================================================
    void PanelPainter::drawPanelAndFrame (FrameStyle style)
    {
        const auto w = static_cast<float> (canvas.getWidth()), h = static_cast<float> (canvas.getHeight());
        const auto s = seed;

        // One pass shades every pixel, sampling at pixel centres. Points inside the panel get
        // powder coat, and all other points get the frame.
        canvas.shade (canvas.getBounds(), [&] (int ix, int iy) -> Rgb {
            const auto x = static_cast<float> (ix) + 0.5f, y = static_cast<float> (iy) + 0.5f;

            if (panelArea.contains (x, y))
            {
                const auto px = (x - panelArea.getX()) / panelArea.getWidth();
                const auto py = (y - panelArea.getY()) / panelArea.getHeight();
                const auto mottle = fractalNoise (x / 210.0f, y / 210.0f, 3, s + 10u) - 0.5f;
                const auto brush = valueNoise (x * 0.005f, y * 0.6f, s + 11u) - 0.5f;
                const auto brushFine = valueNoise (x * 0.03f, y * 1.4f, s + 12u) - 0.5f;
                // Central differences across 2 pixels give the slope of the coat height. Negating
                // its dot product with the light direction follows the same sign as lambert, so
                // rises facing the light brighten the coat.
                const auto gx = coatHeight (x + 1.0f, y, s + 13u) - coatHeight (x - 1.0f, y, s + 13u);
                const auto gy = coatHeight (x, y + 1.0f, s + 13u) - coatHeight (x, y - 1.0f, s + 13u);
                const auto coat = -(gx * lightX + gy * lightY) * 0.16f;
                const auto speck = cellRandom (ix, iy, s + 14u) - 0.5f;

                // lightFall is 1.10 at the panel's top-left and falls to 0.82 at its bottom-right.
                // A Gaussian bump centred at (380, 230) adds up to 0.10 more.
                auto lightFall = 1.10f - 0.20f * py - 0.08f * px;
                const auto sx = (x - 380.0f) / 520.0f, sy = (y - 230.0f) / 420.0f;
                lightFall += 0.10f * std::exp (-(sx * sx + sy * sy));

                auto v = lightFall * (1.0f + 0.16f * mottle + 0.09f * brush + 0.06f * brushFine + coat + 0.035f * speck);

                // The frame's inner lip shades the panel's top and left edges.
                const auto top = y - panelArea.getY(), left = x - panelArea.getX();
                const auto bottom = panelArea.getBottom() - y, right = panelArea.getRight() - x;
                // At the top edge the factor drops by 0.55, and 7 pixels in the drop is about
                // 0.20. Near a corner the terms add: at the top-left corner the factor is close to
                // 0.10.
                v *= 1.0f - 0.55f * std::exp (-top / 7.0f) - 0.35f * std::exp (-left / 7.0f)
                   - 0.15f * std::exp (-bottom / 4.0f) - 0.15f * std::exp (-right / 4.0f);

                const Rgb base { 0.150f, 0.153f, 0.160f };
                return base * v;
            }

            // The frame: top and bottom pieces run the full width, the sides sit between.
            std::uint32_t piece;
            float along, across;

            // across is always measured from the page's outer edge, using h − y and w − x for the
            // bottom and right pieces, so the rings run parallel to that piece's outer edge.
            if (y < panelArea.getY())
            {
                piece = 0;
                along = x;
                across = y;
            }
            else if (y >= panelArea.getBottom())
            {
                piece = 1;
                along = x;
                across = h - y;
            }
            else if (x < panelArea.getX())
            {
                piece = 2;
                along = y;
                across = x;
            }
            else
            {
                piece = 3;
                along = y;
                across = w - x;
            }

            // Central differences are halved to give a per-pixel slope. Outside the page,
            // frameHeight clamps to 0, so the outermost pixels still get a finite slope.
            const auto slopeX = 0.5f * (frameHeight (x + 1.0f, y) - frameHeight (x - 1.0f, y));
            const auto slopeY = 0.5f * (frameHeight (x, y + 1.0f) - frameHeight (x, y - 1.0f));
            const auto diffuse = lambert (slopeX, slopeY);

            Rgb colour;

            if (style == FrameStyle::wood)
            {
                // Each piece's along coordinate is shifted by 913 per piece, so no two pieces show
                // the same stretch of grain.
                colour = walnut (along + static_cast<float> (piece) * 913.0f, across, piece) * (0.25f + 0.8f * diffuse);
                colour = colour + grey (0.10f * glint (slopeX, slopeY, 24.0f)) + Rgb { 0.012f, 0.008f, 0.004f } * diffuse;
            }
            else
            {
                colour = blackMetal (along, across, piece) * (0.35f + 0.75f * diffuse);
                colour = colour + grey (0.16f * glint (slopeX, slopeY, 18.0f));
            }

            // Butt joints where the side pieces meet the top and bottom pieces.
            const auto outsideColumns = x < panelArea.getX() || x >= panelArea.getRight();
            // Only pixels in the columns beside the panel are darkened, and only within 0.9 pixels
            // of the panel's top or bottom edge, so the line stops at the panel.
            if (outsideColumns && (std::abs (y - panelArea.getY()) < 0.9f || std::abs (y - panelArea.getBottom()) < 0.9f))
                colour = colour * 0.45f;

            // A dark gap all round the panel's edge.
            const auto dx = juce::jmax (panelArea.getX() - x, 0.0f, x - panelArea.getRight());
            const auto dy = juce::jmax (panelArea.getY() - y, 0.0f, y - panelArea.getBottom());
            const auto gap = std::sqrt (dx * dx + dy * dy);
            // The factor is 0.35 right at the panel edge and reaches full brightness 2.2 pixels
            // away. Inside the panel, gap is 0, but those pixels returned earlier.
            colour = colour * (0.35f + 0.65f * smoothStep (0.0f, 2.2f, gap));

            return colour;
        });
    }

    void PanelPainter::drawScrews()
    {
        // Each screw sits 24 pixels in from a panel corner, measured along both axes.
        const auto inset = 24.0f;
        const juce::Point<float> positions[] {
            { panelArea.getX() + inset, panelArea.getY() + inset },
            { panelArea.getRight() - inset, panelArea.getY() + inset },
            { panelArea.getX() + inset, panelArea.getBottom() - inset },
            { panelArea.getRight() - inset, panelArea.getBottom() - inset },
        };

        constexpr float radius = 12.0f;
        int index = 0;

        for (auto centre : positions)
        {
            // index gives each screw a fixed random recess angle in [0, π). A half turn is more
            // than enough, because the cross looks the same every quarter turn.
            const auto turn = cellRandom (index++, 3, seed + 40u) * pi;
            const auto ca = std::cos (turn), sa = std::sin (turn);

            // Countersink ring and the head's shadow.
            canvas.darken (Mask::fromEllipse (centre, radius + 2.5f).blurred (1.0f), 0.45f);
            canvas.darken (Mask::fromEllipse (centre + juce::Point<float> (1.5f, 2.5f), radius).blurred (2.0f), 0.55f);

            const auto box = juce::Rectangle<float> (centre.x - radius - 2.0f, centre.y - radius - 2.0f, 2.0f * radius + 4.0f, 2.0f * radius + 4.0f)
                                 .getSmallestIntegerContainer();

            // The callback returns false for points beyond the head radius, and it sets full cover
            // for every point it colours.
            canvas.drawAnalytic (box, 4, [=] (float x, float y, Rgb& colour, float& cover) {
                const auto dx = x - centre.x, dy = y - centre.y;
                const auto r = std::sqrt (dx * dx + dy * dy);

                if (r > radius)
                    return false;

                // A shallow dome.
                const auto slope = 0.55f * r / radius;
                const auto sx = r > 0.0f ? slope * dx / r : 0.0f, sy = r > 0.0f ? slope * dy / r : 0.0f;
                auto v = 0.40f * (0.35f + 0.65f * lambert (sx, sy)) + 0.45f * glint (sx, sy, 30.0f);
                // The outermost 1.6 pixels fade to half brightness, which outlines the head.
                v *= 1.0f - 0.5f * smoothStep (radius - 1.6f, radius, r);
                v += 0.03f * (valueNoise (dx * 0.9f, dy * 0.9f, seed + 41u) - 0.5f);

                // The cross recess.
                const auto u = dx * ca + dy * sa, t = -dx * sa + dy * ca;
                const auto arm = radius * 0.72f, half = 1.9f;
                const auto inSlot = (std::abs (u) < arm && std::abs (t) < half) || (std::abs (t) < arm && std::abs (u) < half);

                if (inSlot)
                {
                    // Points where the arms cross fall in the first test, so they take their lit
                    // wall from the sign of u. The lit side is a fixed 0.12 over a near-black
                    // recess.
                    const auto wallLit = (std::abs (u) < half ? (u < 0.0f ? 0.12f : 0.0f) : (t < 0.0f ? 0.12f : 0.0f));
                    v = 0.05f + wallLit * 0.6f;
                }

                colour = Rgb { 0.96f, 0.96f, 1.0f } * v;
                cover = 1.0f;
                return true;
            });
        }
    }

    void PanelPainter::drawDivider (float y, float fromX, float toX)
    {
        const auto groove = Mask::fromRoundedRect ({ fromX, y - 1.4f, toX - fromX, 1.4f }, 0.7f);
        const auto bright = Mask::fromRoundedRect ({ fromX, y, toX - fromX, 1.3f }, 0.6f);
        canvas.darken (groove, 0.55f);
        canvas.paint (bright, Rgb { 0.62f, 0.62f, 0.60f }, 0.75f);
    }

    //==============================================================================
    Mask PanelPainter::textMask (const juce::String& text, const juce::Font& font, juce::Point<float> anchor, Justify justify) const
    {
        // Vertical placement uses the box of a capital H rather than of the text itself, so
        // strings with or without descenders sit on the same centre line. anchor.y becomes the
        // middle of the cap height.
        juce::GlyphArrangement capital;
        capital.addLineOfText (font, "H", 0.0f, 0.0f);
        const auto capBox = capital.getBoundingBox (0, -1, true);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        const auto ink = glyphs.getBoundingBox (0, -1, true);

        // Horizontal placement uses the text's own ink box, and subtracting ink.getX() removes the
        // leading side bearing. For example, a centred text 100 pixels wide ends up starting 50
        // pixels left of anchor.x.
        float x = anchor.x - ink.getX();
        if (justify == Justify::centre)
            x -= ink.getWidth() * 0.5f;
        else if (justify == Justify::right)
            x -= ink.getWidth();

        const auto y = anchor.y - (capBox.getY() + capBox.getHeight() * 0.5f);

        juce::Path path;
        glyphs.createPath (path);
        path.applyTransform (juce::AffineTransform::translation (x, y));
        return Mask::fromPath (path, 3);
    }

    void PanelPainter::paintLegendMask (const Mask& mask, Rgb paint)
    {
        // A thin dark edge keeps the print crisp against the texture, and a faint
        // relief shows the paint filling a shallow engraving.
        canvas.darken (mask.translated (1, 1).blurred (0.9f), 0.5f);
        canvas.paint (mask, [this, paint] (int x, int y, Rgb) {
            // Fine noise varies the paint by up to ±3 percent (0.06 × ±0.5), so legends are not
            // perfectly flat.
            const auto n = valueNoise (static_cast<float> (x) / 1.5f, static_cast<float> (y) / 1.5f, seed + 60u) - 0.5f;
            return paint * (1.0f + 0.06f * n);
        });
        canvas.relief (mask, 0.7f, 0.25f, false);
    }

    void PanelPainter::drawLegend (const juce::String& text, const juce::Font& font, juce::Point<float> anchor, Justify justify, Rgb paint)
    {
        paintLegendMask (textMask (text, font, anchor, justify), paint);
    }

    void PanelPainter::drawTitle (const juce::String& text, juce::Point<float> leftCentre)
    {
        drawLegend (text, fonts.legendFont (30.0f, 0.10f), leftCentre, Justify::left, paintColour);
    }

    //==============================================================================
    void PanelPainter::drawKnobScale (const layout::KnobSpot& spot)
    {
        const auto centre = layout::drawnKnobCentre (spot.rect);
        // Converts the knob's drawn size into design pixels, then divides by croppedSize, because
        // the cropped picture spans that many picture pixels. The skirt radius of the knob picture
        // then maps onto the page. For example, a knob 75 design pixels wide gives a scale of 0.1,
        // a skirt of 33.8 and a valley of 31.4.
        const auto scale = static_cast<float> (layout::drawnKnobSize (spot.rect, spot.parameterId)) * layout::designPerWindowPixel / knob::croppedSize;
        const auto skirt = knob::skirtRadius * scale;
        const auto valley = knob::skirtValleyRadius * scale;

        // Shadows of the knob on the panel: a wide soft one and a contact shadow.
        canvas.darken (Mask::fromEllipse (centre + juce::Point<float> (0.06f * skirt, 0.10f * skirt), skirt * 1.02f).blurred (0.16f * skirt), 0.70f);
        canvas.darken (Mask::fromEllipse (centre, skirt + 1.5f).blurred (2.0f), 0.55f);

        // A turned metal washer under the knob: it shows between the skirt's
        // scallops and around its rim, so the knob's outline reads against it.
        const auto washerRadius = skirt + 3.5f;
        const auto washer = Mask::fromEllipse (centre, washerRadius);
        canvas.darken (Mask::fromEllipse (centre, washerRadius + 1.5f).blurred (1.2f), 0.6f);
        canvas.paint (washer, [=] (int ix, int iy, Rgb) {
            const auto dx = static_cast<float> (ix) + 0.5f - centre.x, dy = static_cast<float> (iy) + 0.5f - centre.y;
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto along = r > 0.0f ? (dx * lightX + dy * lightY) / (r * std::sqrt (lightX * lightX + lightY * lightY)) : 0.0f;
            const auto rings = valueNoise (r * 1.3f, 0.5f, seed + 50u) - 0.5f;
            return grey (0.20f + 0.12f * std::pow (std::abs (along), 3.0f) + 0.05f * along + 0.03f * rings) * Rgb { 1.0f, 0.99f, 0.97f };
        });
        canvas.relief (washer, 1.2f, 0.5f, true);

        // The knob body itself, hidden under the knob picture in the editor.
        canvas.paint (Mask::fromEllipse (centre, valley - 1.5f), grey (0.035f));
        canvas.relief (Mask::fromEllipse (centre, valley - 1.5f), 2.5f, 0.35f, true);

        // Scale dots from 7 o'clock to 5 o'clock, the knob's whole travel.
        const auto dotRing = skirt + juce::jlimit (7.0f, 11.0f, 0.16f * skirt);
        const auto dotRadius = juce::jlimit (1.8f, 2.6f, 0.042f * skirt);
        constexpr int dots = 11;

        for (int i = 0; i < dots; ++i)
        {
            // Angles are measured clockwise from 12 o'clock, since x uses sin and y uses −cos. The
            // 11 dots span −144° to +144° in steps of 28.8°. Both end dots, and for bipolar knobs
            // the middle dot at i = 5, are drawn 1.35 times larger.
            const auto angle = (-144.0f + 288.0f * static_cast<float> (i) / static_cast<float> (dots - 1)) * pi / 180.0f;
            const auto emphasised = i == 0 || i == dots - 1 || (spot.bipolar && i == dots / 2);
            const auto r = emphasised ? dotRadius * 1.35f : dotRadius;
            const juce::Point<float> p (centre.x + dotRing * std::sin (angle), centre.y - dotRing * std::cos (angle));
            paintLegendMask (Mask::fromEllipse (p, r), paintColour);
        }

        const auto captionFont = fonts.legendFont (22.0f, 0.08f);
        drawLegend (spot.caption, captionFont, { static_cast<float> (spot.rect.getCentreX()), static_cast<float> (spot.rect.getBottom()) + 13.0f },
                    Justify::centre, paintColour);

        if (spot.lowMark != nullptr)
        {
            const auto markFont = fonts.legendFont (18.0f, 0.02f);
            // The marks sit at the two end angles, 17 pixels beyond the dot ring and 4 pixels
            // lower. The low mark uses −sin, so it lands on the left.
            const auto angle = 144.0f * pi / 180.0f, reach = dotRing + 17.0f;
            drawLegend (spot.lowMark, markFont, { centre.x - reach * std::sin (angle), centre.y - reach * std::cos (angle) + 4.0f }, Justify::centre, paintColour);
            drawLegend (spot.highMark, markFont, { centre.x + reach * std::sin (angle), centre.y - reach * std::cos (angle) + 4.0f }, Justify::centre, paintColour);
        }
    }

    //==============================================================================
    juce::Rectangle<float> PanelPainter::buttonFace (juce::Rectangle<float> outer) const
    {
        // drawButtonBody and every button drawer use this inset, so symbols and captions centre on
        // the same face the body paints.
        return outer.reduced (9.0f);
    }

    // Layers, in order: shadow, black housing, dark well 2 pixels larger than the face, the face
    // itself, face relief, and for lit buttons a spill of light. The inner corner radii shrink by
    // 2 and 3 so the curves stay roughly concentric, which means corner must be larger than 3.
    void PanelPainter::drawButtonBody (juce::Rectangle<float> outer, float corner, Rgb face, bool lit)
    {
        const auto housing = outer.reduced (2.0f);
        const auto faceArea = buttonFace (outer);

        // Shadow of the housing on the panel.
        canvas.darken (Mask::fromRoundedRect (housing.translated (2.5f, 4.5f), corner).blurred (5.0f), 0.65f);

        // Housing: a black bezel with a rounded, lit rim.
        const auto housingMask = Mask::fromRoundedRect (housing, corner);
        canvas.paint (housingMask, grey (0.055f));
        canvas.relief (housingMask, 2.2f, 0.55f, true, grey (0.6f));

        // The well the cap moves in.
        canvas.paint (Mask::fromRoundedRect (faceArea.expanded (2.0f), corner - 2.0f), grey (0.012f));

        const auto faceMask = Mask::fromRoundedRect (faceArea, corner - 3.0f);
        const auto top = faceArea.getY(), height = faceArea.getHeight();
        const auto cx = faceArea.getCentreX(), cy = faceArea.getCentreY();
        const auto s = seed;

        canvas.paint (faceMask, [=] (int ix, int iy, Rgb) {
            const auto x = static_cast<float> (ix) + 0.5f, y = static_cast<float> (iy) + 0.5f;
            // t runs from 0 at the face's top to 1 at its bottom, so an unlit face goes from 1.16
            // times its colour at the top to 0.86 at the bottom.
            const auto t = (y - top) / height;

            if (lit)
            {
                // Light coming through a translucent amber cap, brightest in the middle.
                const auto dx = (x - cx) / (faceArea.getWidth() * 0.6f), dy = (y - cy) / (height * 0.75f);
                const auto glow = std::exp (-(dx * dx + dy * dy) * 1.3f);
                const auto n = valueNoise (x / 2.0f, y / 2.0f, s + 70u) - 0.5f;
                return mix (face * 0.55f, Rgb { 1.0f, 0.78f, 0.42f }, 0.75f * glow) * (1.0f + 0.04f * n);
            }

            const auto n = valueNoise (x / 1.6f, y / 1.6f, s + 71u) - 0.5f;
            return face * (1.16f - 0.30f * t) * (1.0f + 0.07f * n);
        });

        canvas.relief (faceMask, 2.6f, lit ? 0.35f : 0.6f, true, lit ? Rgb { 1.0f, 0.9f, 0.7f } : grey (0.7f));

        if (lit)
        {
            // The lamp spills onto the bezel around the cap.
            const auto spill = Mask::fromRoundedRect (faceArea, corner).blurred (7.0f).minus (faceMask);
            canvas.lighten (spill, Rgb { 1.0f, 0.62f, 0.22f }, 0.55f);
        }
    }

    void PanelPainter::drawWaveformButton (juce::Rectangle<int> rect, Waveform waveform, bool warmFace)
    {
        const auto outer = rect.toFloat();
        const Rgb face = warmFace ? Rgb { 0.36f, 0.25f, 0.15f } : Rgb { 0.175f, 0.175f, 0.182f };
        drawButtonBody (outer, 10.0f, face, false);

        const auto faceArea = buttonFace (outer);

        // The lamp window, where the lit button's light shows.
        const auto lens = layout::litCoreArea (rect).expanded (2.0f, 1.5f);
        const auto lensMask = Mask::fromRoundedRect (lens, 3.0f);
        canvas.paint (lensMask, warmFace ? Rgb { 0.30f, 0.15f, 0.05f } : Rgb { 0.13f, 0.075f, 0.035f });
        canvas.relief (lensMask, 1.4f, 0.7f, false);
        canvas.paint (Mask::fromRoundedRect ({ lens.getX() + 3.0f, lens.getY() + 2.0f, lens.getWidth() - 6.0f, 1.6f }, 0.8f), grey (0.75f), 0.22f);

        // The waveform symbol above the lamp window.
        const auto symbolArea = juce::Rectangle<float> (faceArea.getCentreX() - 24.0f, faceArea.getY() + 11.0f, 48.0f, lens.getY() - faceArea.getY() - 20.0f);
        juce::Path symbol;
        const auto l = symbolArea.getX(), r = symbolArea.getRight(), t = symbolArea.getY(), b = symbolArea.getBottom(), m = symbolArea.getCentreY();

        if (waveform == Waveform::sine)
        {
            symbol.startNewSubPath (l, m);
            // The sine is built from 48 segments covering one full cycle. Its amplitude is half
            // the box height, and it starts on the middle line heading upward on screen.
            for (int i = 1; i <= 48; ++i)
            {
                const auto f = static_cast<float> (i) / 48.0f;
                symbol.lineTo (l + f * (r - l), m - std::sin (f * 2.0f * pi) * (b - t) * 0.5f);
            }
        }
        else if (waveform == Waveform::square)
        {
            // The square wave spans one period, high for the first half and low for the second. It
            // starts and ends on the middle line.
            const auto q = (r - l) / 4.0f;
            symbol.startNewSubPath (l, m);
            symbol.lineTo (l, t);
            symbol.lineTo (l + 2.0f * q, t);
            symbol.lineTo (l + 2.0f * q, b);
            symbol.lineTo (r, b);
            symbol.lineTo (r, m);
        }
        else
        {
            // Any other waveform draws a sawtooth with two teeth, each rising over half the width
            // and then dropping straight down.
            const auto half = (r - l) / 2.0f;
            symbol.startNewSubPath (l, b);
            symbol.lineTo (l + half, t);
            symbol.lineTo (l + half, b);
            symbol.lineTo (r, t);
            symbol.lineTo (r, b);
        }

        juce::Path stroke;
        // The stroke is 3.2 pixels wide with mitered corners and butt ends, so the square wave
        // keeps sharp corners.
        juce::PathStrokeType (3.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, symbol);
        paintLegendMask (Mask::fromPath (stroke, 3), paintColour);
    }

    void PanelPainter::drawTextButton (juce::Rectangle<int> rect, const juce::String& caption, bool lit, float textHeight)
    {
        const auto outer = rect.toFloat();
        // A lit button gets an orange face with dark brown text painted directly onto it. This
        // skips paintLegendMask's dark edge, which would muddy the glow.
        drawButtonBody (outer, 9.0f, lit ? Rgb { 0.95f, 0.55f, 0.16f } : Rgb { 0.175f, 0.175f, 0.182f }, lit);

        const auto face = buttonFace (outer);
        const auto font = fonts.legendFont (textHeight, 0.09f);
        const auto mask = textMask (caption, font, face.getCentre(), Justify::centre);

        if (lit)
        {
            canvas.paint (mask, Rgb { 0.28f, 0.12f, 0.03f });
            canvas.relief (mask, 0.7f, 0.3f, false);
        }
        else
        {
            paintLegendMask (mask, paintColour);
        }
    }

    void PanelPainter::drawBackButton (juce::Rectangle<int> rect, float arrowSize)
    {
        const auto outer = rect.toFloat();
        drawButtonBody (outer, 9.0f, Rgb { 0.175f, 0.175f, 0.182f }, false);

        // The shaft runs from 0.55 right of centre to 0.35 left of it, and the chevron's tip is at
        // 0.45 left. The thickness is at least 3 pixels: 46 gives 5.52 and 34 gives 4.08.
        const auto c = buttonFace (outer).getCentre();
        juce::Path arrow;
        arrow.startNewSubPath (c.x + arrowSize * 0.55f, c.y);
        arrow.lineTo (c.x - arrowSize * 0.35f, c.y);
        juce::Path head;
        head.startNewSubPath (c.x - arrowSize * 0.05f, c.y - arrowSize * 0.38f);
        head.lineTo (c.x - arrowSize * 0.45f, c.y);
        head.lineTo (c.x - arrowSize * 0.05f, c.y + arrowSize * 0.38f);

        juce::Path stroke, headStroke;
        const auto thickness = juce::jmax (3.0f, arrowSize * 0.12f);
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, arrow);
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (headStroke, head);
        stroke.addPath (headStroke);
        paintLegendMask (Mask::fromPath (stroke, 3), paintColour);
    }

    void PanelPainter::drawIndicatorLamp (juce::Point<float> centre, float radius, Rgb colour)
    {
        // The chrome ring is 3.5 pixels wide outside the jewel.
        const auto bezel = radius + 3.5f;

        // The lamp's light on the panel around it.
        canvas.lighten (Mask::fromEllipse (centre, radius * 1.4f).blurred (radius * 1.3f), colour, 0.5f);
        canvas.darken (Mask::fromEllipse (centre + juce::Point<float> (1.2f, 2.0f), bezel).blurred (1.8f), 0.6f);

        const auto box = juce::Rectangle<float> (centre.x - bezel - 1.0f, centre.y - bezel - 1.0f, 2.0f * bezel + 2.0f, 2.0f * bezel + 2.0f)
                             .getSmallestIntegerContainer();

        canvas.drawAnalytic (box, 4, [=] (float x, float y, Rgb& out, float& cover) {
            const auto dx = x - centre.x, dy = y - centre.y;
            const auto r = std::sqrt (dx * dx + dy * dy);

            if (r > bezel)
                return false;

            if (r > radius)
            {
                // Chromed bezel ring, rounded.
                const auto t = (r - radius) / (bezel - radius);
                const auto slope = (t - 0.5f) * 2.2f;
                const auto sx = slope * dx / r, sy = slope * dy / r;
                const auto v = 0.18f + 0.30f * lambert (sx, sy) + 0.5f * glint (sx, sy, 20.0f);
                out = grey (v);
            }
            else
            {
                // The lit jewel: hot centre, saturated edge, a reflection at the upper left.
                const auto t = r / radius;
                // The centre is the colour pulled 55 percent towards warm white, fading to 65
                // percent of the colour at the edge. The reflection is a small Gaussian offset
                // towards the upper left by about 0.35 of the radius.
                out = mix (mix (colour, Rgb { 1.0f, 0.95f, 0.85f }, 0.55f), colour * 0.65f, smoothStep (0.0f, 1.0f, t));
                const auto hx = dx + radius * 0.35f, hy = dy + radius * 0.38f;
                const auto spot = std::exp (-(hx * hx + hy * hy) / (radius * radius * 0.05f));
                out = mix (out, grey (1.0f), 0.6f * spot);
            }

            cover = 1.0f;
            return true;
        });
    }

    void PanelPainter::drawLampHousing (juce::Point<float> centre)
    {
        // The plate is 74 by 44 pixels with rivets 27 pixels either side of centre, leaving room
        // for the 9.5-pixel lamp and its bezel in the middle.
        const auto plate = juce::Rectangle<float> (74.0f, 44.0f).withCentre (centre);
        canvas.darken (Mask::fromRoundedRect (plate.translated (2.0f, 3.5f), 7.0f).blurred (4.0f), 0.6f);
        const auto plateMask = Mask::fromRoundedRect (plate, 7.0f);
        canvas.paint (plateMask, [this] (int x, int y, Rgb) {
            const auto brush = valueNoise (static_cast<float> (x) * 0.08f, static_cast<float> (y) * 1.2f, seed + 80u) - 0.5f;
            return grey (0.075f * (1.0f + 0.25f * brush));
        });
        canvas.relief (plateMask, 2.0f, 0.55f, true, grey (0.55f));

        // Two small rivets hold the plate.
        for (auto side : { -1.0f, 1.0f })
        {
            const auto p = centre + juce::Point<float> (side * 27.0f, 0.0f);
            const auto rivet = Mask::fromEllipse (p, 3.2f);
            canvas.paint (rivet, grey (0.30f));
            canvas.relief (rivet, 1.2f, 0.8f, true);
        }

        drawIndicatorLamp (centre, 9.5f, Rgb { 1.0f, 0.56f, 0.12f });
    }

    void PanelPainter::drawSlideSwitch (juce::Rectangle<int> rect)
    {
        const auto outer = rect.toFloat();
        const auto plate = outer.reduced (1.0f);

        canvas.darken (Mask::fromRoundedRect (plate.translated (1.5f, 2.5f), 7.0f).blurred (2.5f), 0.6f);
        const auto plateMask = Mask::fromRoundedRect (plate, 7.0f);
        canvas.paint (plateMask, [this] (int x, int y, Rgb) {
            const auto brush = valueNoise (static_cast<float> (x) * 0.08f, static_cast<float> (y) * 1.2f, seed + 90u) - 0.5f;
            return grey (0.085f * (1.0f + 0.25f * brush));
        });
        canvas.relief (plateMask, 2.0f, 0.55f, true, grey (0.55f));

        // The slot, with its lamp strip along the bottom of the channel.
        const auto slot = outer.reduced (9.0f, 11.0f);
        const auto slotMask = Mask::fromRoundedRect (slot, 4.0f);
        canvas.paint (slotMask, grey (0.015f));
        canvas.relief (slotMask, 1.5f, 0.6f, false);
        const auto strip = layout::litCoreArea (rect).expanded (1.0f, 0.5f);
        canvas.paint (Mask::fromRoundedRect (strip, 2.0f), Rgb { 0.085f, 0.05f, 0.028f });

        // The thumb, pushed to the "on" end.
        const auto thumb = juce::Rectangle<float> (slot.getRight() - 22.0f, slot.getY() - 4.0f, 20.0f, slot.getHeight() + 8.0f);
        canvas.darken (Mask::fromRoundedRect (thumb.translated (1.5f, 2.5f), 3.0f).blurred (2.0f), 0.6f);
        const auto thumbMask = Mask::fromRoundedRect (thumb, 3.0f);
        canvas.paint (thumbMask, grey (0.30f));
        canvas.relief (thumbMask, 1.6f, 0.75f, true);

        for (int i = 0; i < 4; ++i)
        {
            const auto x = thumb.getX() + 4.5f + 3.7f * static_cast<float> (i);
            canvas.darken (Mask::fromRoundedRect ({ x, thumb.getY() + 4.0f, 1.3f, thumb.getHeight() - 8.0f }, 0.6f), 0.55f);
        }
    }

    void PanelPainter::drawLogo (juce::Rectangle<int> areaInt)
    {
        const auto area = areaInt.toFloat();
        const juce::String name ("Zyrvane");

        auto font = fonts.logoFont (60.0f, -0.01f);
        juce::GlyphArrangement probe;
        probe.addLineOfText (font, name, 0.0f, 0.0f);
        const auto width = probe.getBoundingBox (0, -1, true).getWidth();
        // The name is measured at height 60 and shrunk so its ink fits the area's width, but it
        // never grows past 60. For example, a name 200 wide at height 60 in an area 154 wide gets
        // height 46.2.
        font = font.withHeight (juce::jmin (60.0f, 60.0f * area.getWidth() / width));

        // The name is centred 36 percent of the way down the area, and the small line beneath sits
        // 8 pixels above the area's bottom.
        const auto nameCentre = juce::Point<float> (area.getCentreX(), area.getY() + area.getHeight() * 0.36f);
        const auto nameMask = textMask (name, font, nameCentre, Justify::centre);
        const Rgb gold { 0.86f, 0.76f, 0.55f };

        canvas.darken (nameMask.translated (2, 2).blurred (1.6f), 0.6f);
        canvas.paint (nameMask, [this, gold, top = area.getY(), height = area.getHeight()] (int x, int y, Rgb) {
            // The gold runs from 1.12 times its colour at the area's top to 0.84 at 70 percent of
            // its height, and keeps darkening below that.
            const auto t = (static_cast<float> (y) - top) / (height * 0.7f);
            const auto n = valueNoise (static_cast<float> (x) / 1.5f, static_cast<float> (y) / 1.5f, seed + 95u) - 0.5f;
            return gold * (1.12f - 0.28f * t) * (1.0f + 0.05f * n);
        });
        canvas.relief (nameMask, 1.2f, 0.45f, true, Rgb { 1.0f, 0.95f, 0.8f });

        drawLegend ("DESIGNED BY OMBREL", fonts.lightFont (14.0f, 0.22f), { area.getCentreX(), area.getBottom() - 8.0f }, Justify::centre,
                    Rgb { 0.70f, 0.68f, 0.63f });
    }
}  // namespace artwork
