#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Floating-point raster layers the pictures are composed in. Shapes and
// lettering come from juce::Graphics (rendered into coverage masks); materials,
// lighting and shadows are computed per pixel on top of them.
namespace artwork
{
    struct Rgb
    {
        float r = 0.0f, g = 0.0f, b = 0.0f;

        Rgb operator+ (Rgb o) const { return { r + o.r, g + o.g, b + o.b }; }
        Rgb operator- (Rgb o) const { return { r - o.r, g - o.g, b - o.b }; }
        Rgb operator* (float k) const { return { r * k, g * k, b * k }; }
        Rgb operator* (Rgb o) const { return { r * o.r, g * o.g, b * o.b }; }
    };

    inline Rgb grey (float v) { return { v, v, v }; }
    inline Rgb rgb8 (int r, int g, int b) { return { r / 255.0f, g / 255.0f, b / 255.0f }; }
    inline Rgb mix (Rgb a, Rgb b, float t) { return a + (b - a) * t; }
    inline float luminance (Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    inline float clamp01 (float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    inline float smoothStep (float e0, float e1, float x)
    {
        const auto t = clamp01 ((x - e0) / (e1 - e0));
        return t * t * (3.0f - 2.0f * t);
    }

    // Coverage in [0, 1] over an area of the canvas (canvas coordinates).
    class Mask
    {
    public:
        Mask() = default;
        explicit Mask (juce::Rectangle<int> area);

        // Renders whatever `draw` paints (in canvas coordinates, any colour) as coverage.
        static Mask fromDrawing (juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& draw);
        static Mask fromPath (const juce::Path& path, int padding = 2);
        static Mask fromEllipse (juce::Point<float> centre, float radius);
        static Mask fromRoundedRect (juce::Rectangle<float> box, float corner);

        juce::Rectangle<int> getArea() const { return area; }
        float at (int x, int y) const;
        float& cell (int x, int y) { return values[static_cast<size_t> ((y - area.getY()) * area.getWidth() + (x - area.getX()))]; }

        // Gaussian-like blur (three box passes); the area grows to hold the spread.
        Mask blurred (float radius) const;
        Mask translated (int dx, int dy) const;
        Mask grown (int pixels) const;

        // Pointwise operations, evaluated over this mask's area.
        Mask minus (const Mask& other) const;
        Mask times (const Mask& other) const;
        Mask scaled (float k) const;

    private:
        juce::Rectangle<int> area;
        std::vector<float> values;
    };

    class Canvas
    {
    public:
        Canvas (int width, int height, Rgb fill = {});

        int getWidth() const { return width; }
        int getHeight() const { return height; }
        juce::Rectangle<int> getBounds() const { return { 0, 0, width, height }; }

        Rgb& at (int x, int y) { return pixels[static_cast<size_t> (y * width + x)]; }
        Rgb at (int x, int y) const { return pixels[static_cast<size_t> (y * width + x)]; }
        Rgb sample (float x, float y) const;  // bilinear, clamped at the edges

        // Replaces every pixel inside `area` with shader (x, y).
        void shade (juce::Rectangle<int> area, const std::function<Rgb (int, int)>& shader);

        // Blends `colour` over the canvas by mask coverage times opacity.
        void paint (const Mask& mask, Rgb colour, float opacity = 1.0f);
        void paint (const Mask& mask, const std::function<Rgb (int, int, Rgb)>& shader, float opacity = 1.0f);

        // Multiplies the canvas by (1 - amount * coverage): shadows and occlusion.
        void darken (const Mask& mask, float amount);
        // Adds light of the given colour: (1 - (1 - c) * (1 - light * coverage)) per channel.
        void lighten (const Mask& mask, Rgb light, float amount);

        // Lights the shape as a raised (or, with `raised` false, a sunk) relief:
        // the blurred mask is taken as a height field, lit from the upper left.
        void relief (const Mask& shape, float softness, float strength, bool raised, Rgb highlight = grey (1.0f));

        // Antialiased analytic drawing: `sampler` returns a colour and a coverage
        // for a point; each pixel averages subsamples x subsamples points.
        void drawAnalytic (juce::Rectangle<int> area, int subsamples,
                           const std::function<bool (float, float, Rgb&, float&)>& sampler);

        juce::Image toImage (juce::Image::PixelFormat format) const;

    private:
        int width, height;
        std::vector<Rgb> pixels;
    };

    // Direction towards the light in picture coordinates (upper left, y down).
    constexpr float lightX = -0.55f;
    constexpr float lightY = -0.835f;
}  // namespace artwork
