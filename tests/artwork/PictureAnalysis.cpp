/*
 * Implements the picture helpers: finding and loading resource pictures, reading a PNG's header
 * fields straight from its bytes, copying an image into a flat RGBA array with a luminance read,
 * and fitting a circle through points. findBlobs and the layout tests read the Pixels copy pixel
 * by pixel. fitCircle turns the dot centres found there into a centre, a radius and the largest
 * deviation from them.
 */
#include "PictureAnalysis.h"

#include <cmath>
#include <cstring>

namespace artwork_test
{
    juce::File resourceFile (const juce::String& name)
    {
        // Resource names resolve inside a directory fixed at build time by a preprocessor
        // definition.
        return juce::File (ZYRVANE_RESOURCES_DIR).getChildFile (name);
    }

    juce::Image loadPicture (const juce::File& file)
    {
        return juce::ImageFileFormat::loadFrom (file);
    }

    // Reads four bytes most significant first, the byte order PNG uses for its integers.
    static juce::uint32 bigEndian32 (const juce::uint8* p)
    {
        return (juce::uint32 (p[0]) << 24) | (juce::uint32 (p[1]) << 16) | (juce::uint32 (p[2]) << 8) | juce::uint32 (p[3]);
    }

    PngHeader readPngHeader (const juce::File& file)
    {
        PngHeader header;
        juce::MemoryBlock data;

        // 33 bytes is the least that holds the 8-byte signature plus IHDR's length, type, 13 data
        // bytes and CRC (8+4+4+13+4). Shorter or unreadable files return the default, with valid
        // false.
        if (! file.loadFileAsData (data) || data.getSize() < 33)
            return header;

        const auto* bytes = static_cast<const juce::uint8*> (data.getData());
        const juce::uint8 signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

        // The first chunk must be IHDR with a length of 13; otherwise valid stays false.
        if (std::memcmp (bytes, signature, sizeof (signature)) != 0 || bigEndian32 (bytes + 8) != 13 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
            return header;

        header.valid = true;
        // Width and height follow the chunk type. Bit depth, colour type and interlace are the
        // single bytes at 24, 25 and 28; the compression and filter bytes at 26 and 27 are
        // skipped.
        header.width = static_cast<int> (bigEndian32 (bytes + 16));
        header.height = static_cast<int> (bigEndian32 (bytes + 20));
        header.bitDepth = bytes[24];
        header.colourType = bytes[25];
        header.interlace = bytes[28];
        return header;
    }

    // Copies every pixel through getPixelColour into row-major storage at index y * width + x, so
    // reads no longer depend on the image's own pixel format.
    Pixels::Pixels (const juce::Image& image)
        : width (image.getWidth()), height (image.getHeight()), rgba (static_cast<size_t> (width * height))
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto c = data.getPixelColour (x, y);
                rgba[static_cast<size_t> (y * width + x)] = { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() };
            }
    }

    float Pixels::luminance (int x, int y) const
    {
        const auto& p = at (x, y);
        // Rec. 709 luma weights on raw 0 to 255 channels: white gives 255 and pure green about
        // 182.
        return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }

    // Builds the 3 by 3 normal equations for D, E and F as an augmented matrix, reduces them by
    // Gauss-Jordan elimination with partial pivoting, and converts the result to a centre of
    // (−D/2, −E/2) and a radius of sqrt(D²/4 + E²/4 − F). The points must not all lie on one line,
    // or the system has no single solution.
    Circle fitCircle (const std::vector<juce::Point<float>>& points)
    {
        // Algebraic fit: x² + y² + D x + E y + F = 0, solved by normal equations.
        double m[3][4] {};

        for (auto p : points)
        {
            const double row[3] { p.x, p.y, 1.0 };
            // Moving x² + y² to the right side leaves a system that is linear in D, E and F.
            const double rhs = -(double (p.x) * p.x + double (p.y) * p.y);

            for (int i = 0; i < 3; ++i)
            {
                for (int j = 0; j < 3; ++j)
                    m[i][j] += row[i] * row[j];
                m[i][3] += row[i] * rhs;
            }
        }

        for (int col = 0; col < 3; ++col)
        {
            // Swaps in the row with the largest magnitude in this column to keep the divisions
            // well conditioned.
            int pivot = col;
            for (int r = col + 1; r < 3; ++r)
                if (std::abs (m[r][col]) > std::abs (m[pivot][col]))
                    pivot = r;
            for (int c = 0; c < 4; ++c)
                std::swap (m[col][c], m[pivot][c]);
            for (int r = 0; r < 3; ++r)
            {
                // A zero pivot skips this column's elimination rather than dividing by zero.
                if (r == col || m[col][col] == 0.0)
                    continue;
                const auto f = m[r][col] / m[col][col];
                for (int c = col; c < 4; ++c)
                    m[r][c] -= f * m[col][c];
            }
        }

        // After full elimination each row holds only its diagonal, so each unknown is its row's
        // right side over that diagonal.
        const auto d = m[0][3] / m[0][0], e = m[1][3] / m[1][1], f = m[2][3] / m[2][2];
        Circle circle;
        circle.centre = { static_cast<float> (-d / 2.0), static_cast<float> (-e / 2.0) };
        // For points on the circle of radius 5 around (10, 0), D is −20, E is 0 and F is 75, so
        // the radius is sqrt(100 − 75) = 5.
        circle.radius = static_cast<float> (std::sqrt (d * d / 4.0 + e * e / 4.0 - f));

        for (auto p : points)
            circle.worstResidual = juce::jmax (circle.worstResidual, std::abs (p.getDistanceFrom (circle.centre) - circle.radius));

        return circle;
    }
}  // namespace artwork_test
