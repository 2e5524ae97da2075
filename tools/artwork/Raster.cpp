/*
 * Provides two float raster types for building the artwork. Mask is a coverage grid over a
 * rectangle in canvas coordinates, made by drawing with JUCE, and reads as zero outside that
 * rectangle. Masks combine by blur, shift, growth, subtraction, multiplication and scaling, and
 * each of these returns a new mask. Canvas is a grid of Rgb pixels. It is painted through masks by
 * plain, darkening, screen-style and relief blends, or by a supersampled per-pixel sampler. At the
 * end it is converted to a JUCE image.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace artwork
{
    //==============================================================================
    Mask::Mask (juce::Rectangle<int> a)
        : area (a), values (static_cast<size_t> (std::max (0, a.getWidth() * a.getHeight())), 0.0f)
    {
    }

    // Draws in white into a single-channel image covering the area. The origin shift lets the
    // callback draw in canvas coordinates. The inner scope ends the Graphics before the pixels are
    // read back as 0 to 1 coverage. An empty area returns an all-zero mask without drawing.
    Mask Mask::fromDrawing (juce::Rectangle<int> a, const std::function<void (juce::Graphics&)>& draw)
    {
        Mask mask (a);

        if (a.isEmpty())
            return mask;

        juce::Image image (juce::Image::SingleChannel, a.getWidth(), a.getHeight(), true);
        {
            juce::Graphics g (image);
            g.setOrigin (-a.getPosition());
            g.setColour (juce::Colours::white);
            draw (g);
        }

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                mask.values[static_cast<size_t> (y * a.getWidth() + x)] = *data.getPixelPointer (x, y) / 255.0f;

        return mask;
    }

    Mask Mask::fromPath (const juce::Path& path, int padding)
    {
        // Rounds the path bounds outward and pads them, so antialiased edge pixels land inside the
        // mask area.
        const auto box = path.getBounds().getSmallestIntegerContainer().expanded (padding);
        return fromDrawing (box, [&path] (juce::Graphics& g) { g.fillPath (path); });
    }

    Mask Mask::fromEllipse (juce::Point<float> centre, float radius)
    {
        juce::Path p;
        p.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
        return fromPath (p);
    }

    Mask Mask::fromRoundedRect (juce::Rectangle<float> box, float corner)
    {
        juce::Path p;
        p.addRoundedRectangle (box, corner);
        return fromPath (p);
    }

    // Returning zero outside the area lets masks with different areas be combined and sampled
    // freely.
    float Mask::at (int x, int y) const
    {
        if (! area.contains (x, y))
            return 0.0f;

        return values[static_cast<size_t> ((y - area.getY()) * area.getWidth() + (x - area.getX()))];
    }

    // Box blur along one row or column using a running sum of the 2*half+1 window. Samples past
    // either end count as zero, but the divisor stays the full width, so edges fade. With half 1
    // and input 1,1,1 the first output is 2/3.
    static void boxBlurLine (const float* in, float* out, int count, int stride, int half)
    {
        const float norm = 1.0f / static_cast<float> (2 * half + 1);
        double sum = 0.0;

        for (int i = -half; i <= half; ++i)
            if (i >= 0 && i < count)
                sum += in[i * stride];

        for (int i = 0; i < count; ++i)
        {
            out[i * stride] = static_cast<float> (sum) * norm;
            const int leaving = i - half;
            const int entering = i + half + 1;

            if (leaving >= 0)
                sum -= in[leaving * stride];
            if (entering < count)
                sum += in[entering * stride];
        }
    }

    Mask Mask::blurred (float radius) const
    {
        if (radius < 0.5f)
            return *this;

        // Derives the box half-width from the radius. For radius 2, sqrt(17) - 1 = 3.12, halved is
        // 1.56, which rounds to 2. The minimum is 1.
        const int half = std::max (1, static_cast<int> (std::lround ((std::sqrt (4.0f * radius * radius + 1.0f) - 1.0f) * 0.5f)));
        // Each of the three passes spreads coverage by up to half pixels, so the area grows by
        // 3*half+1 to hold the blurred tails.
        const int margin = 3 * half + 1;
        Mask result (area.expanded (margin));
        const int w = result.area.getWidth(), h = result.area.getHeight();

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                result.values[static_cast<size_t> ((y + margin) * w + x + margin)] = values[static_cast<size_t> (y * area.getWidth() + x)];

        std::vector<float> scratch (result.values.size());

        // Three horizontal-then-vertical box passes approximate a Gaussian. The scratch buffer
        // holds the horizontal result for each vertical pass.
        for (int pass = 0; pass < 3; ++pass)
        {
            for (int y = 0; y < h; ++y)
                boxBlurLine (result.values.data() + y * w, scratch.data() + y * w, w, 1, half);
            for (int x = 0; x < w; ++x)
                boxBlurLine (scratch.data() + x, result.values.data() + x, h, w, half);
        }

        return result;
    }

    // Only the area moves. The coverage values stay the same.
    Mask Mask::translated (int dx, int dy) const
    {
        Mask result = *this;
        result.area = area.translated (dx, dy);
        return result;
    }

    // Enlarges the area with a zero border. The coverage itself does not spread.
    Mask Mask::grown (int pixels) const
    {
        Mask result (area.expanded (pixels));

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                result.cell (x, y) = at (x, y);

        return result;
    }

    // Keeps this mask's area and subtracts other's coverage, which reads as zero outside other's
    // area. Results are clamped at zero.
    Mask Mask::minus (const Mask& other) const
    {
        Mask result = *this;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                result.cell (x, y) = std::max (0.0f, at (x, y) - other.at (x, y));

        return result;
    }

    // Values outside other's area become zero.
    Mask Mask::times (const Mask& other) const
    {
        Mask result = *this;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                result.cell (x, y) = at (x, y) * other.at (x, y);

        return result;
    }

    // Values may exceed 1. paint clamps the final cover to 1, and darken and lighten clamp their
    // products.
    Mask Mask::scaled (float k) const
    {
        Mask result = *this;

        for (auto& v : result.values)
            v *= k;

        return result;
    }

    //==============================================================================
    Canvas::Canvas (int w, int h, Rgb fill)
        : width (w), height (h), pixels (static_cast<size_t> (w * h), fill)
    {
    }

    // Bilinear sample, with coordinates clamped to the edge pixels. For x = 2.25 it mixes columns
    // 2 and 3 with weight 0.25. At the last column, x1 stays on that column.
    Rgb Canvas::sample (float x, float y) const
    {
        x = juce::jlimit (0.0f, static_cast<float> (width - 1), x);
        y = juce::jlimit (0.0f, static_cast<float> (height - 1), y);
        const int x0 = static_cast<int> (x), y0 = static_cast<int> (y);
        const int x1 = std::min (x0 + 1, width - 1), y1 = std::min (y0 + 1, height - 1);
        const float tx = x - static_cast<float> (x0), ty = y - static_cast<float> (y0);
        return mix (mix (at (x0, y0), at (x1, y0), tx), mix (at (x0, y1), at (x1, y1), tx), ty);
    }

    // Overwrites every pixel of the area that lies on the canvas with the shader's colour.
    void Canvas::shade (juce::Rectangle<int> area, const std::function<Rgb (int, int)>& shader)
    {
        area = area.getIntersection (getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                at (x, y) = shader (x, y);
    }

    void Canvas::paint (const Mask& mask, Rgb colour, float opacity)
    {
        paint (
            mask, [colour] (int, int, Rgb) { return colour; },
            opacity);
    }

    // The shader receives the existing pixel, and its result is mixed in by mask coverage times
    // opacity, capped at 1. Pixels with no cover are skipped and left untouched.
    void Canvas::paint (const Mask& mask, const std::function<Rgb (int, int, Rgb)>& shader, float opacity)
    {
        const auto area = mask.getArea().getIntersection (getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto cover = mask.at (x, y) * opacity;

                if (cover <= 0.0f)
                    continue;

                auto& p = at (x, y);
                p = mix (p, shader (x, y, p), std::min (1.0f, cover));
            }
    }

    // Multiplies each pixel by 1 minus the clamped amount times coverage, so full strength gives
    // black.
    void Canvas::darken (const Mask& mask, float amount)
    {
        const auto area = mask.getArea().getIntersection (getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                at (x, y) = at (x, y) * (1.0f - clamp01 (amount * mask.at (x, y)));
    }

    // Screen blend: 1 - (1 - p)(1 - light*k). With p 0.5, light 1 and k 0.5, the channel becomes
    // 0.75. The result never passes 1 while inputs stay in 0 to 1.
    void Canvas::lighten (const Mask& mask, Rgb light, float amount)
    {
        const auto area = mask.getArea().getIntersection (getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto k = clamp01 (amount * mask.at (x, y));

                if (k <= 0.0f)
                    continue;

                auto& p = at (x, y);
                p.r = 1.0f - (1.0f - p.r) * (1.0f - light.r * k);
                p.g = 1.0f - (1.0f - p.g) * (1.0f - light.g * k);
                p.b = 1.0f - (1.0f - p.b) * (1.0f - light.b * k);
            }
    }

    void Canvas::relief (const Mask& shape, float softness, float strength, bool raised, Rgb highlight)
    {
        // The blurred shape serves as a height field. Its slopes, found by central differences
        // against the light direction, decide which edges brighten and which darken.
        const auto heightField = shape.blurred (softness);
        const auto area = shape.getArea().getIntersection (getBounds());
        // A wider blur makes shallower slopes, and scaling by softness offsets this. The sign flip
        // makes a sunken shape light on the opposite edges.
        const float gain = strength * softness * 2.5f * (raised ? 1.0f : -1.0f);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto cover = shape.at (x, y);

                if (cover <= 0.0f)
                    continue;

                const auto gx = 0.5f * (heightField.at (x + 1, y) - heightField.at (x - 1, y));
                const auto gy = 0.5f * (heightField.at (x, y + 1) - heightField.at (x, y - 1));
                const auto lit = -(gx * lightX + gy * lightY) * gain * cover;
                auto& p = at (x, y);

                // Facing the light gives a screen blend with the highlight colour. Facing away
                // darkens by the same measure.
                if (lit > 0.0f)
                {
                    const auto k = clamp01 (lit);
                    p.r = 1.0f - (1.0f - p.r) * (1.0f - highlight.r * k);
                    p.g = 1.0f - (1.0f - p.g) * (1.0f - highlight.g * k);
                    p.b = 1.0f - (1.0f - p.b) * (1.0f - highlight.b * k);
                }
                else
                {
                    p = p * (1.0f - clamp01 (-lit));
                }
            }
    }

    // The sampler is called at the centres of a subsamples-by-subsamples grid in each pixel; with
    // 2 the offsets are 0.25 and 0.75, four samples in all. Colours are averaged by cover, and the
    // average is blended in by total cover over the sample count. A fully covered pixel is
    // replaced outright. Samples where the sampler returns false or gives no cover add nothing.
    void Canvas::drawAnalytic (juce::Rectangle<int> area, int subsamples,
                               const std::function<bool (float, float, Rgb&, float&)>& sampler)
    {
        area = area.getIntersection (getBounds());
        const float step = 1.0f / static_cast<float> (subsamples);
        const float count = static_cast<float> (subsamples * subsamples);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                Rgb sum;
                float coverSum = 0.0f;

                for (int j = 0; j < subsamples; ++j)
                    for (int i = 0; i < subsamples; ++i)
                    {
                        Rgb c;
                        float cover = 0.0f;

                        if (sampler (static_cast<float> (x) + (static_cast<float> (i) + 0.5f) * step,
                                     static_cast<float> (y) + (static_cast<float> (j) + 0.5f) * step, c, cover)
                            && cover > 0.0f)
                        {
                            sum = sum + c * cover;
                            coverSum += cover;
                        }
                    }

                if (coverSum <= 0.0f)
                    continue;

                auto& p = at (x, y);
                p = mix (p, sum * (1.0f / coverSum), coverSum / count);
            }
    }

    juce::Image Canvas::toImage (juce::Image::PixelFormat format) const
    {
        juce::Image image (format, width, height, false);
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        // Clamps to 0 to 1 and rounds, so 0.5 becomes 128.
        auto toByte = [] (float v) { return static_cast<juce::uint8> (std::lround (clamp01 (v) * 255.0f)); };

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto p = at (x, y);
                // Alpha is always opaque whatever the pixel format.
                data.setPixelColour (x, y, juce::Colour (toByte (p.r), toByte (p.g), toByte (p.b), static_cast<juce::uint8> (255)));
            }

        return image;
    }
}  // namespace artwork
