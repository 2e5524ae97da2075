#include "KnobPicture.h"

#include "Noise.h"
#include "Raster.h"

#include <cmath>

namespace artwork::knob
{
    namespace
    {
        constexpr float pi = 3.14159265358979f;
        constexpr float twoPi = 2.0f * pi;

        struct Vec3
        {
            float x, y, z;
        };

        Vec3 normalised (Vec3 v)
        {
            const auto len = std::sqrt (v.x * v.x + v.y * v.y + v.z * v.z);
            return { v.x / len, v.y / len, v.z / len };
        }

        float dot (Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

        const Vec3 light = normalised ({ lightX, lightY, 1.15f });
        const Vec3 halfway = normalised ({ light.x, light.y, light.z + 1.0f });

        // 0 at a scallop's tip, 1 at the bottom of its valley.
        float scallopDepth (float angle)
        {
            auto phase = angle * static_cast<float> (scallops) / twoPi;
            phase -= std::floor (phase);
            return 0.5f - 0.5f * std::cos (twoPi * phase);
        }

        float skirtEdge (float angle)
        {
            return skirtRadius - (skirtRadius - skirtValleyRadius) * scallopDepth (angle);
        }

        // Height of the rubber skirt's top surface, in pixels, at a point.
        float skirtHeight (float dx, float dy)
        {
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto angle = std::atan2 (dy, dx);
            const auto edge = skirtEdge (angle);
            const auto cone = 40.0f * (1.0f - (r - capRadius) / (skirtRadius - capRadius));
            const auto flute = 22.0f * scallopDepth (angle) * smoothStep (capRadius + 6.0f, edge - 4.0f, r);
            const auto rim = 12.0f * smoothStep (edge - 12.0f, edge, r);
            return cone - flute - rim;
        }

        Rgb goldRamp (float v)
        {
            const Rgb dark { 0.36f, 0.30f, 0.21f };
            const Rgb mid { 0.72f, 0.63f, 0.47f };
            const Rgb bright { 0.93f, 0.87f, 0.72f };
            v = clamp01 (v);
            return v < 0.5f ? mix (dark, mid, v * 2.0f) : mix (mid, bright, (v - 0.5f) * 2.0f);
        }

        Rgb rubber (float dx, float dy, float r)
        {
            constexpr float e = 0.75f;
            const auto hx = (skirtHeight (dx + e, dy) - skirtHeight (dx - e, dy)) / (2.0f * e);
            const auto hy = (skirtHeight (dx, dy + e) - skirtHeight (dx, dy - e)) / (2.0f * e);
            const auto n = normalised ({ -hx, -hy, 1.0f });

            const auto diffuse = juce::jmax (0.0f, dot (n, light));
            const auto sheen = std::pow (juce::jmax (0.0f, dot (n, halfway)), 9.0f);
            const auto grain = (valueNoise (dx * 0.6f, dy * 0.6f, 71u) - 0.5f) * 0.012f;
            auto level = 0.026f + 0.085f * diffuse + 0.24f * sheen + grain;

            // The cap throws a soft shadow down and to the right onto the skirt.
            const auto sx = dx - 9.0f, sy = dy - 13.0f;
            const auto shadowDistance = std::sqrt (sx * sx + sy * sy) - capRadius;
            level *= 0.45f + 0.55f * smoothStep (-4.0f, 18.0f, shadowDistance);

            // The narrow gap where the cap meets the rubber.
            level *= 0.35f + 0.65f * smoothStep (capRadius + 0.5f, capRadius + 5.0f, r);

            return { level, level * 0.985f, level * 0.965f };
        }

        Rgb cap (float dx, float dy, float r)
        {
            const auto radialX = r > 0.0f ? dx / r : 0.0f;
            const auto radialY = r > 0.0f ? dy / r : 0.0f;
            const auto towardsLight = radialX * lightX + radialY * lightY;  // -1..1 (normalised below)
            const auto lightLength = std::sqrt (lightX * lightX + lightY * lightY);
            const auto along = towardsLight / lightLength;

            // Circular brushing reflects in a bow tie along the light's direction.
            const auto bowTie = std::pow (std::abs (along), 3.0f);
            const auto rings = 0.055f * (lineNoise (r * 0.9f, 311u) - 0.5f)
                             + 0.035f * (lineNoise (r * 3.1f, 312u) - 0.5f)
                             + 0.02f * std::sin (r * twoPi / 2.6f);
            const auto streak = 0.03f * (valueNoise (r * 0.35f, std::atan2 (dy, dx) * 4.0f, 313u) - 0.5f);
            auto v = 0.34f + 0.44f * bowTie + 0.12f * along + (rings + streak) * (0.6f + 0.8f * bowTie);

            // Turned chamfer at the rim: lit on the upper left, dark on the lower right.
            const auto bevel = smoothStep (capRadius - 15.0f, capRadius - 3.0f, r);
            v = v * (1.0f - bevel) + (0.5f + 0.48f * along) * bevel;
            v *= 1.0f - 0.35f * smoothStep (capRadius - 2.5f, capRadius, r);

            // A faint machining ring a little inside the chamfer, and the centre mark.
            v -= 0.10f * (1.0f - smoothStep (0.0f, 1.6f, std::abs (r - (capRadius - 24.0f))));
            v -= 0.16f * (1.0f - smoothStep (2.0f, 7.0f, r));

            auto colour = goldRamp (v);

            // The pointer: a black filled groove from near the rim along the outer two thirds.
            const auto top = -(capRadius - 20.0f), bottom = -capRadius / 3.0f;
            const auto halfWidth = 9.0f;
            float distance;

            if (dy < top)
                distance = std::sqrt (dx * dx + (dy - top) * (dy - top));
            else if (dy > bottom)
                distance = std::sqrt (dx * dx + (dy - bottom) * (dy - bottom));
            else
                distance = std::abs (dx);

            const auto inPointer = 1.0f - smoothStep (halfWidth - 0.6f, halfWidth + 0.6f, distance);

            if (inPointer > 0.0f)
            {
                // The groove's left wall catches a little light.
                const auto wall = smoothStep (halfWidth - 3.0f, halfWidth, distance) * (dx < 0.0f ? 0.05f : 0.0f);
                colour = mix (colour, grey (0.035f + wall), inPointer);
            }

            return colour;
        }
    }  // namespace

    juce::Image drawPicture()
    {
        const auto background = grey (backgroundLevel / 255.0f);
        Canvas canvas (pictureSize, pictureSize, background);

        const auto reach = static_cast<int> (skirtRadius) + 4;
        const juce::Rectangle<int> area (static_cast<int> (centre) - reach, static_cast<int> (centre) - reach, 2 * reach, 2 * reach);

        canvas.drawAnalytic (area, 4, [] (float x, float y, Rgb& colour, float& cover) {
            const auto dx = x - centre, dy = y - centre;
            const auto r = std::sqrt (dx * dx + dy * dy);

            if (r > skirtEdge (std::atan2 (dy, dx)))
                return false;

            colour = r <= capRadius ? cap (dx, dy, r) : rubber (dx, dy, r);

            // No pixel of the knob may read as the near-white background.
            if (juce::jmin (colour.r, colour.g, colour.b) >= 0.955f)
                colour.b = 0.94f;

            cover = 1.0f;
            return true;
        });

        return canvas.toImage (juce::Image::ARGB);
    }
}  // namespace artwork::knob
