/*
 * Opens one Xlib connection of its own at construction, closes it at destruction, and sends every
 * query and synthetic input event through it. Window lookups walk the tree with XQueryTree.
 * shownBounds decides what counts as shown, so shownTopLevelWindows lists only viewable root
 * children and capture reads only viewable windows. capture copies a window's pixels with
 * XGetImage and converts each one through the visual's colour masks into an RGB image. movePointer
 * and click inject events with XTest and sync, so the server has handled them before the call
 * returns.
 */
#include "ScreenProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace editor_e2e
{
    namespace
    {
        // The first window, depth first, `levels` levels below `window`.
        std::optional<Window> findNested (Display* display, Window window, int levels)
        {
            // Zero levels gives back the window itself without asking the server whether it
            // exists.
            if (levels == 0)
                return window;

            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int numChildren = 0;

            // A zero status means the query failed, for example on a destroyed window, and the
            // out-parameters must not be used.
            if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
                return std::nullopt;

            std::optional<Window> found;

            // The first child whose subtree reaches the wanted depth wins. With levels 2 that is
            // the first child that has a child of its own.
            for (unsigned int i = 0; i < numChildren && ! found.has_value(); ++i)
                found = findNested (display, children[i], levels - 1);

            // Xlib allocates the child list and it must be freed with XFree. It stays null when
            // there are no children.
            if (children != nullptr)
                XFree (children);

            return found;
        }

        // One colour channel of a visual's pixel values, scaled to 8 bits.
        struct Channel
        {
            explicit Channel (unsigned long m) : mask (m)
            {
                // shift counts the mask's trailing zero bits: 0xff00 gives shift 8 and maximum
                // 0xff. A zero mask stops the loop at once, leaving maximum 0.
                while (mask != 0 && ((mask >> shift) & 1) == 0)
                    ++shift;

                maximum = mask >> shift;
            }

            juce::uint8 of (unsigned long pixel) const
            {
                // Scales the channel's range onto 0 to 255. A 5-bit channel (maximum 31) maps 31
                // to 255 and 16 to 131. A zero maximum yields 0 instead of dividing by zero.
                return maximum == 0 ? 0 : (juce::uint8) (((pixel & mask) >> shift) * 255 / maximum);
            }

            unsigned long mask, maximum = 0;
            int shift = 0;
        };
    }

    // A null pointer makes Xlib use the DISPLAY environment variable. The result is null when no
    // server answers, which isOpen reports.
    ScreenProbe::ScreenProbe()
        : display (XOpenDisplay (nullptr))
    {
    }

    ScreenProbe::~ScreenProbe()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    std::optional<XWindowId> ScreenProbe::windowNestedBelow (XWindowId top, int levels)
    {
        if (const auto found = findNested (display, top, levels))
            return *found;

        return std::nullopt;
    }

    std::vector<XWindowId> ScreenProbe::shownTopLevelWindows()
    {
        std::vector<XWindowId> shown;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int numChildren = 0;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &numChildren) == 0)
            return shown;

        // Root children that are unmapped, or that fail the query, are left out.
        for (unsigned int i = 0; i < numChildren; ++i)
            if (shownBounds (children[i]).has_value())
                shown.push_back (children[i]);

        if (children != nullptr)
            XFree (children);

        return shown;
    }

    bool ScreenProbe::exists (XWindowId window)
    {
        // On a destroyed window the request fails (the test's X error
        // handler lets the error pass) and returns 0.
        XWindowAttributes attributes;
        return XGetWindowAttributes (display, window, &attributes) != 0;
    }

    std::optional<juce::Rectangle<int>> ScreenProbe::shownBounds (XWindowId window)
    {
        XWindowAttributes attributes;

        // IsViewable holds only when the window and all its ancestors are mapped.
        if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
            return std::nullopt;

        int x = 0, y = 0;
        Window child = 0;

        // Translating the window's origin into root coordinates gives its position on the screen.
        if (XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child) == 0)
            return std::nullopt;

        return juce::Rectangle<int> (x, y, attributes.width, attributes.height);
    }

    juce::Image ScreenProbe::capture (XWindowId window)
    {
        const auto bounds = shownBounds (window);

        if (! bounds.has_value() || bounds->isEmpty())
            return {};

        // The request is in the window's own coordinates, so (0, 0) plus its size covers exactly
        // the window. ZPixmap gives one packed value per pixel.
        auto* pixels = XGetImage (display, window, 0, 0, (unsigned int) bounds->getWidth(),
                                  (unsigned int) bounds->getHeight(), AllPlanes, ZPixmap);

        if (pixels == nullptr)
            return {};

        // The image is not cleared, because the loop below writes every pixel.
        juce::Image image (juce::Image::RGB, bounds->getWidth(), bounds->getHeight(), false);

        {
            juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
            const Channel red (pixels->red_mask), green (pixels->green_mask), blue (pixels->blue_mask);
            // Only this layout lets a 32-bit word of the row be used as the pixel value itself.
            const bool plainTrueColour = pixels->bits_per_pixel == 32 && pixels->red_mask == 0xff0000
                                      && pixels->green_mask == 0xff00 && pixels->blue_mask == 0xff;

            for (int y = 0; y < image.getHeight(); ++y)
            {
                // Rows are bytes_per_line apart, which can exceed width times the pixel size
                // because of padding.
                const auto* row = reinterpret_cast<const juce::uint32*> (pixels->data + y * pixels->bytes_per_line);

                for (int x = 0; x < image.getWidth(); ++x)
                {
                    // The usual 24-bit screen is read directly, anything else
                    // through Xlib's slower general path.
                    const unsigned long pixel = plainTrueColour ? row[x] : XGetPixel (pixels, x, y);
                    auto* target = reinterpret_cast<juce::PixelRGB*> (out.getPixelPointer (x, y));
                    // For example, the plain pixel 0x336699 gives red 0x33, green 0x66 and blue
                    // 0x99.
                    target->setARGB (255, red.of (pixel), green.of (pixel), blue.of (pixel));
                }
            }
        }

        // The conversion is complete here, so the server image is no longer needed.
        XDestroyImage (pixels);
        return image;
    }

    void ScreenProbe::movePointer (juce::Point<int> position)
    {
        XTestFakeMotionEvent (display, DefaultScreen (display), position.x, position.y, CurrentTime);
        // XSync waits until the server has processed the fake motion, so a following query sees
        // the pointer at its new place.
        XSync (display, False);
    }

    void ScreenProbe::click (juce::Point<int> position)
    {
        movePointer (position);
        // A press and a release at the pointer's new position make one left click. CurrentTime
        // sends them without delay.
        XTestFakeButtonEvent (display, Button1, True, CurrentTime);
        XTestFakeButtonEvent (display, Button1, False, CurrentTime);
        XSync (display, False);
    }
}
