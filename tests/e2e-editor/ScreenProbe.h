#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace editor_e2e
{
    // An X window's ID (X11's `Window`), kept out of the X headers here.
    using XWindowId = unsigned long;

    // Looks at the screen and works the mouse the way a user would: through
    // a connection of its own to the X server, not through the framework.
    class ScreenProbe
    {
    public:
        ScreenProbe();
        ~ScreenProbe();

        bool isOpen() const noexcept { return display != nullptr; }

        // The first window found (depth first) that many levels below `top`.
        std::optional<XWindowId> windowNestedBelow (XWindowId top, int levels);

        // The windows shown directly on the desktop (the root's children),
        // such as a menu that pops up.
        std::vector<XWindowId> shownTopLevelWindows();

        // False once the window has been destroyed.
        bool exists (XWindowId);

        // Where the window is on the screen; nothing when it does not exist
        // or is not shown (mapped with all its ancestors).
        std::optional<juce::Rectangle<int>> shownBounds (XWindowId);

        // The pixels of a shown window as the screen has them; a null image
        // when it is not shown.
        juce::Image capture (XWindowId);

        // A press and release of the left button at a screen position,
        // delivered by the X server as from a real mouse.
        void click (juce::Point<int> screenPosition);
        void movePointer (juce::Point<int> screenPosition);

    private:
        ::_XDisplay* display = nullptr;

        ScreenProbe (const ScreenProbe&) = delete;
        ScreenProbe& operator= (const ScreenProbe&) = delete;
    };
}
