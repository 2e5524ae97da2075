#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where each control of each page sits. Rectangles are given on the design
// grid, whose units are the pixels of the page pictures, so a control's
// rectangle is also where its element is printed on the picture.
namespace EditorLayout
{
    inline constexpr int designWidth = 1448;
    inline constexpr int designHeight = 1086;

    inline constexpr int editorWidth = 1000;
    inline constexpr int editorHeight = 750;

    // Pages, the values of the editor's current page; any value other than
    // the first two shows the effects page.
    inline constexpr int oscillatorPage = 0;
    inline constexpr int envelopePage = 1;
    inline constexpr int effectsPage = 2;

    // The views a page can show, each with its own picture and controls.
    enum class View
    {
        oscillators,
        volumeEnvelope,
        pitchEnvelope,
        effects
    };

    View viewFor (int currentPage, bool pitchEnvelopeShown) noexcept;

    enum class ControlList
    {
        knobs,
        buttons
    };

    // One control of a view: its list, its index in that list and its
    // design rectangle.
    struct Placement
    {
        ControlList list;
        int index;
        int x, y, width, height;
    };

    // The controls of a view in the order they are placed.
    const std::vector<Placement>& placementsFor (View);

    // A design rectangle scaled to an editor of the given size. Each value
    // is scaled on its own, truncating, and each axis by its own factor.
    juce::Rectangle<int> scaleToEditor (int x, int y, int width, int height, int editorW, int editorH) noexcept;

    inline juce::Rectangle<int> scaleToEditor (const Placement& p, int editorW, int editorH) noexcept
    {
        return scaleToEditor (p.x, p.y, p.width, p.height, editorW, editorH);
    }

    // The strip holding the creator line: the right quarter of the bottom
    // 28 pixels, inset by 8 pixels left and right and 3 top and bottom.
    juce::Rectangle<int> creatorLineBounds (int editorW, int editorH) noexcept;
}
