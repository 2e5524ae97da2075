/*
 * Declares the measuring helpers the picture tests share: file access, a PNG header reader, a flat
 * pixel copy, a blob search and a circle fit. A test copies a juce::Image into Pixels once, calls
 * findBlobs with its own per-pixel predicate over a rectangle, and can pass the blob centroids to
 * fitCircle. findBlobs is a template over the caller's predicate, so its body is defined at the
 * end of this header.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// Small helpers the picture tests measure with.
namespace artwork_test
{
    juce::File resourceFile (const juce::String& name);
    juce::Image loadPicture (const juce::File& file);

    struct PngHeader
    {
        // Stays false when the file cannot be read or is not a PNG with IHDR as its first chunk;
        // the other fields are then all 0.
        bool valid = false;
        int width = 0, height = 0, bitDepth = 0, colourType = 0, interlace = 0;
    };

    // Reads the signature and the IHDR chunk straight from the file's bytes.
    PngHeader readPngHeader (const juce::File& file);

    // 8-bit RGB(A) copy of an image for fast per-pixel reads.
    struct Pixels
    {
        explicit Pixels (const juce::Image& image);

        int width = 0, height = 0;
        // Row-major, index y * width + x, with channels in red, green, blue, alpha order.
        std::vector<std::array<juce::uint8, 4>> rgba;

        // Does no range check: x must lie in 0 to width − 1 and y in 0 to height − 1.
        const std::array<juce::uint8, 4>& at (int x, int y) const { return rgba[static_cast<size_t> (y * width + x)]; }
        float luminance (int x, int y) const;
    };

    struct Blob
    {
        // The right and bottom edges are exclusive. The centroid is the mean of the pixel
        // coordinates, measured at each pixel's top left corner, so callers add half a pixel to
        // get its middle. area counts pixels.
        juce::Rectangle<int> bounds;
        juce::Point<float> centroid;
        int area = 0;
    };

    // Connected groups (8-neighbour) of pixels inside `area` that satisfy `test`.
    template <typename Test>
    std::vector<Blob> findBlobs (const Pixels& pixels, juce::Rectangle<int> area, Test test);

    struct Circle
    {
        juce::Point<float> centre;
        float radius = 0.0f;
        float worstResidual = 0.0f;  // largest distance of a point from the fitted circle
    };

    // Least-squares circle through points.
    Circle fitCircle (const std::vector<juce::Point<float>>& points);

    //==============================================================================
    template <typename Test>
    std::vector<Blob> findBlobs (const Pixels& pixels, juce::Rectangle<int> area, Test test)
    {
        // Clips the search to the picture, so every pixel visited and every label index is in
        // range.
        area = area.getIntersection ({ 0, 0, pixels.width, pixels.height });
        // One entry per pixel of the clipped area; 0 means the pixel is not yet part of any blob.
        std::vector<int> label (static_cast<size_t> (area.getWidth() * area.getHeight()), 0);
        auto index = [&] (int x, int y) { return static_cast<size_t> ((y - area.getY()) * area.getWidth() + (x - area.getX())); };

        std::vector<Blob> blobs;
        std::vector<juce::Point<int>> stack;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                // Each unlabelled pixel that passes test seeds a new blob, grown by a depth-first
                // flood fill with an explicit stack.
                if (label[index (x, y)] != 0 || ! test (x, y))
                    continue;

                Blob blob;
                double sx = 0.0, sy = 0.0;
                int minX = x, maxX = x, minY = y, maxY = y;
                // Marking a pixel when it is pushed, not when it is popped, keeps it from being
                // pushed twice.
                label[index (x, y)] = 1;
                stack.push_back ({ x, y });

                while (! stack.empty())
                {
                    const auto p = stack.back();
                    stack.pop_back();
                    ++blob.area;
                    sx += p.x;
                    sy += p.y;
                    minX = juce::jmin (minX, p.x);
                    maxX = juce::jmax (maxX, p.x);
                    minY = juce::jmin (minY, p.y);
                    maxY = juce::jmax (maxY, p.y);

                    // Visits all eight neighbours plus the pixel itself, which is already labelled
                    // and so is skipped.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                        {
                            const juce::Point<int> q (p.x + dx, p.y + dy);

                            if (area.contains (q) && label[index (q.x, q.y)] == 0 && test (q.x, q.y))
                            {
                                label[index (q.x, q.y)] = 1;
                                stack.push_back (q);
                            }
                        }
                }

                // A blob of the single pixel (5, 7) gets bounds 5, 7, 1, 1.
                blob.bounds = juce::Rectangle<int>::leftTopRightBottom (minX, minY, maxX + 1, maxY + 1);
                // The division never sees zero, because every blob holds at least its seed pixel.
                blob.centroid = { static_cast<float> (sx / blob.area), static_cast<float> (sy / blob.area) };
                blobs.push_back (blob);
            }

        return blobs;
    }
}  // namespace artwork_test
