/*
 * Checks which controls each page and envelope view shows, where those controls sit, and how the
 * page buttons move between views. controlsOf holds the expected knob and button indexes for each
 * view. visibleControls lists the visible knobs and then the visible buttons, each with a name for
 * failure messages, and the layout tests compare its results element by element.
 * numVisibleControls counts every visible child of the editor, so anything shown beyond the
 * expected controls raises the count. The layout tests resize the shared editor and then call
 * showView before reading any bounds.
 */
#include "EditorTestSupport.h"

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;
    using EditorLayout::View;

    // Builds the inclusive list first, first + 1, …, last; for example (9, 17) gives the nine
    // indexes 9 to 17, and a last below first gives an empty list.
    std::vector<int> indexRange (int first, int last)
    {
        std::vector<int> indexes;
        for (int i = first; i <= last; ++i)
            indexes.push_back (i);
        return indexes;
    }

    // The controls each page or view shows, and no others.
    struct ViewControls
    {
        // Kept in ascending index order, because the tests compare these vectors with the
        // fixture's lists and vector equality depends on order.
        std::vector<int> knobs, buttons;

        // Total of both lists, compared with numVisibleControls; the oscillator view gives 9 knobs
        // + 12 buttons = 21.
        int count() const { return (int) (knobs.size() + buttons.size()); }
    };

    // The oscillator view has knobs 0 to 8, the nine waveform buttons, ENVELOPE (13), FX (14) and
    // PRESETS (19); both envelope views share buttons 15 to 17 but differ in their knobs, and only
    // the pitch view has knob 27.
    ViewControls controlsOf (View view)
    {
        switch (view)
        {
            case View::oscillators: return { indexRange (0, 8), { 0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 19 } };
            case View::volumeEnvelope: return { indexRange (9, 17), { 15, 16, 17 } };
            case View::pitchEnvelope: return { indexRange (18, 27), { 15, 16, 17 } };
            // Breaks out to the return below the switch, so the function returns a value for every
            // View, including any value not named in a case.
            case View::effects: break;
        }

        // Effects view: knobs 28 to 40, which is 13 knobs, the four effect switches 9 to 12, and
        // the back button 18.
        return { indexRange (28, 40), { 9, 10, 11, 12, 18 } };
    }

    // The visible controls, each with a name for messages.
    std::vector<std::pair<juce::String, const juce::Component*>> visibleControls (const Editor& editor)
    {
        // Knobs come first, then buttons, each in index order, so two calls on the same view give
        // controls in the same sequence; EachAxisScalesOnItsOwn pairs rectangles by position and
        // relies on this.
        std::vector<std::pair<juce::String, const juce::Component*>> visible;

        for (int i = 0; i < Editor::numKnobs; ++i)
            if (editor.getKnob (i).isVisible())
                visible.emplace_back ("knob " + juce::String (i), &editor.getKnob (i));

        for (int i = 0; i < Editor::numButtons; ++i)
            if (editor.getButton (i).isVisible())
                visible.emplace_back ("button " + juce::String (i), &editor.getButton (i));

        return visible;
    }

    int numVisibleControls (const Editor& editor)
    {
        int count = 0;
        for (auto* child : editor.getChildren())
            count += child->isVisible() ? 1 : 0;
        return count;
    }
}

TEST (EditorPages, EachViewShowsExactlyItsControls)
{
    EditorFixture f;

    for (auto view : allViews)
    {
        SCOPED_TRACE (nameOf (view));
        showView (*f.editor, view);
        const auto expected = controlsOf (view);

        // Exact equality, so a missing control and an extra control both fail.
        EXPECT_EQ (f.visibleKnobs(), expected.knobs);
        EXPECT_EQ (f.visibleButtons(), expected.buttons);
        EXPECT_EQ (numVisibleControls (*f.editor), expected.count());  // nothing else in the window shows
    }
}

// Rectangles worked out by hand from the design grid of 1448 by 1086 units:
// each value is multiplied by the window's width (x and width) or height (y
// and height), divided by the grid's, and rounded down.
TEST (EditorPages, ControlsSitAtTheirScaledDesignRectangles)
{
    EditorFixture f;
    auto& editor = *f.editor;

    enum ListKind
    {
        knob,
        button
    };

    struct Case
    {
        int width, height;
        View view;
        ListKind list;
        int index;
        juce::Rectangle<int> expected;
        const char* what;
    };

    // Each case is design value × window size ÷ grid size, rounded down; level knob: x
    // 570×1000/1448 = 393.6 gives 393, y 125×750/1086 = 86.3 gives 86, height 175×750/1086 = 120.9
    // gives 120.
    const Case cases[] {
        { 1000, 750, View::oscillators, knob, 0, { 393, 86, 117, 120 }, "level knob, design (570, 125, 170, 175)" },
        { 1000, 750, View::oscillators, knob, 2, { 711, 121, 75, 82 }, "pan knob, design (1030, 176, 110, 120): 82.87 high gives 82" },
        { 1000, 750, View::oscillators, button, 19, { 697, 24, 131, 31 }, "PRESETS, design (1010, 35, 190, 45)" },
        { 1000, 750, View::oscillators, button, 7, { 178, 552, 75, 72 }, "oscillator 3 square, design (259, 800, 110, 105)" },
        { 1000, 750, View::volumeEnvelope, button, 17, { 621, 79, 189, 69 }, "back, design (900, 115, 275, 100)" },
        { 1000, 750, View::pitchEnvelope, knob, 27, { 697, 451, 127, 138 }, "pitch depth, design (1010, 654, 185, 200)" },
        { 1000, 750, View::pitchEnvelope, knob, 25, { 372, 472, 96, 100 }, "tension D, design (540, 684, 140, 145)" },
        { 1000, 750, View::effects, knob, 35, { 134, 430, 82, 82 }, "reverb size, design (195, 623, 120, 120)" },
        { 1000, 750, View::effects, knob, 37, { 738, 427, 82, 82 }, "reverb wet, design (1070, 619, 120, 120): 3 pixels above its band" },
        { 1000, 750, View::effects, button, 12, { 290, 559, 58, 27 }, "filter switch, design (420, 810, 85, 40)" },
        { 1448, 1086, View::effects, button, 18, { 1230, 85, 100, 60 }, "back at the design size: its design rectangle" },
        { 1448, 1086, View::oscillators, knob, 0, { 570, 125, 170, 175 }, "level knob at the design size" },
        { 724, 1086, View::oscillators, button, 0, { 59, 190, 55, 105 }, "half the width: 119 gives 59, y and height stay" },
        { 724, 1086, View::pitchEnvelope, knob, 27, { 505, 654, 92, 200 }, "half the width: 185 wide gives 92" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " by " + juce::String (c.height) + ", " + c.what);
        // The editor is shared across cases, so each case sets its own size and view before its
        // bounds are read.
        editor.setSize (c.width, c.height);
        showView (editor, c.view);

        // The cast to Component gives both branches of the conditional one common type, since a
        // knob and a button are different classes.
        const juce::Component& control = c.list == knob ? static_cast<const juce::Component&> (editor.getKnob (c.index))
                                                        : editor.getButton (c.index);
        // A hidden control could still hold the expected rectangle, so visibility is checked as
        // well.
        EXPECT_TRUE (control.isVisible());
        EXPECT_EQ (control.getBounds(), c.expected);
    }
}

TEST (EditorPages, EveryControlLiesInsideTheWindowAndOverlapsNoOther)
{
    EditorFixture f;
    auto& editor = *f.editor;

    // One overlap is in the design itself: the filter band's switch (y 810
    // to 850) reaches 2 units into the low-pass knob below it (from y 848).
    const std::pair<juce::String, juce::String> designedOverlap { "knob 39", "button 12" };

    // Runs at the shipped window size and at the design size, where the scale is one and the
    // bounds are the design rectangles.
    for (const auto& size : { juce::Point<int> (1000, 750), juce::Point<int> (1448, 1086) })
    {
        editor.setSize (size.x, size.y);

        for (auto view : allViews)
        {
            SCOPED_TRACE (juce::String (nameOf (view)) + " at " + size.toString());
            showView (editor, view);
            const auto controls = visibleControls (editor);

            for (size_t i = 0; i < controls.size(); ++i)
            {
                const auto& [name, control] = controls[i];
                // A control with no area could not overlap anything, so an empty rectangle is
                // ruled out first.
                EXPECT_FALSE (control->getBounds().isEmpty()) << name;
                EXPECT_TRUE (editor.getLocalBounds().contains (control->getBounds())) << name << " at " << control->getBounds().toString();

                // Starting at i + 1 checks each pair once; because knobs are listed before
                // buttons, the designed overlap always shows up as the knob-then-button pair.
                for (size_t j = i + 1; j < controls.size(); ++j)
                {
                    const auto& [otherName, other] = controls[j];
                    const bool overlaps = control->getBounds().intersects (other->getBounds());
                    // An overlap passes only for that exact ordered pair of names.
                    EXPECT_TRUE (! overlaps || std::make_pair (name, otherName) == designedOverlap)
                        << name << " overlaps " << otherName;
                }
            }
        }
    }
}

TEST (EditorPages, EachAxisScalesOnItsOwn)
{
    EditorFixture f;
    auto& editor = *f.editor;

    // Half the width: x and width halve, rounding down; y and height stay.
    // Half the height: the other way round.
    struct Halving
    {
        // Each divisor is 1 or 2 and divides the matching coordinates of the design-size
        // rectangles.
        int width, height, xDivisor, yDivisor;
    };
    const Halving halvings[] { { 724, 1086, 2, 1 }, { 1448, 543, 1, 2 } };

    for (auto view : allViews)
    {
        SCOPED_TRACE (nameOf (view));
        showView (editor, view);

        // The design-size bounds are the reference because the scale there is one.
        editor.setSize (1448, 1086);
        std::vector<juce::Rectangle<int>> atDesignSize;
        for (const auto& [name, control] : visibleControls (editor))
            atDesignSize.push_back (control->getBounds());

        for (const auto& h : halvings)
        {
            SCOPED_TRACE (juce::String (h.width) + " by " + juce::String (h.height));
            editor.setSize (h.width, h.height);
            const auto controls = visibleControls (editor);
            // Pairing by position only makes sense when the counts match, so a mismatch stops this
            // view at once.
            ASSERT_EQ (controls.size(), atDesignSize.size());

            for (size_t i = 0; i < controls.size(); ++i)
            {
                const auto& r = atDesignSize[i];
                // Integer division rounds down, which matches floor(v × 724 / 1448) for
                // non-negative v; the pitch depth knob's 185 width becomes 92.
                const juce::Rectangle<int> expected (r.getX() / h.xDivisor, r.getY() / h.yDivisor,
                                                     r.getWidth() / h.xDivisor, r.getHeight() / h.yDivisor);
                EXPECT_EQ (controls[i].second->getBounds(), expected) << controls[i].first;
            }
        }
    }
}

TEST (EditorPages, ButtonsLeadBetweenPagesAndTheEnvelopeViewSurvives)
{
    EditorFixture f;
    auto& editor = *f.editor;
    auto clickButton = [&] (int index) { EditorFixture::click (editor.getButton (index)); };
    // Pair of (page number, whether the pitch envelope view is chosen).
    auto state = [&] { return std::make_pair (editor.getCurrentPage(), editor.isPitchEnvelopeShown()); };

    EXPECT_EQ (state(), std::make_pair (0, false));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::oscillators).count());

    clickButton (Editor::envelopePageButton);
    EXPECT_EQ (state(), std::make_pair (1, false));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::volumeEnvelope).count());

    clickButton (Editor::pitchEnvelopeButton);
    EXPECT_EQ (state(), std::make_pair (1, true));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::pitchEnvelope).count());
    EXPECT_TRUE (editor.getKnob (27).isVisible());

    // Back returns to page 0 but leaves the pitch flag set, which the next step depends on.
    clickButton (Editor::envelopeBackButton);
    EXPECT_EQ (state(), std::make_pair (0, true));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::oscillators).count());

    // The pitch view is still chosen when the envelope page comes back.
    clickButton (Editor::envelopePageButton);
    EXPECT_EQ (state(), std::make_pair (1, true));
    EXPECT_TRUE (editor.getKnob (27).isVisible());

    clickButton (Editor::volumeEnvelopeButton);
    EXPECT_EQ (state(), std::make_pair (1, false));
    EXPECT_FALSE (editor.getKnob (27).isVisible());

    // Choosing the view already shown changes nothing.
    clickButton (Editor::volumeEnvelopeButton);
    EXPECT_EQ (state(), std::make_pair (1, false));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::volumeEnvelope).count());

    clickButton (Editor::envelopeBackButton);
    clickButton (Editor::effectsPageButton);
    EXPECT_EQ (state(), std::make_pair (2, false));
    EXPECT_EQ (numVisibleControls (editor), controlsOf (View::effects).count());

    clickButton (Editor::effectsBackButton);
    // Volume was chosen before leaving, so the flag reads false here.
    EXPECT_EQ (state(), std::make_pair (0, false));

    // No page or view button, nor PRESETS, ever stays switched on.
    for (int i = Editor::envelopePageButton; i <= Editor::presetsButton; ++i)
        EXPECT_FALSE (editor.getButton (i).getToggleState()) << "button " << i;
}

TEST (EditorPages, AnyPageNumberButZeroAndOneIsTheEffectsPage)
{
    EditorFixture f;
    auto& editor = *f.editor;

    editor.selectPage (2);
    // Compares the address so the test proves the very same image object is used, not just equal
    // pixels.
    const auto* effectsImage = &editor.getCurrentPageImage();

    for (int page : { 3, -1, 1000 })
    {
        // The pitch view is chosen before each jump, so the check also shows the flag does not add
        // knob 27 to the effects page.
        editor.showPitchEnvelopePage();
        editor.selectPage (page);
        EXPECT_EQ (&editor.getCurrentPageImage(), effectsImage) << "page " << page;
        EXPECT_EQ (f.visibleKnobs(), controlsOf (View::effects).knobs) << "page " << page;
        EXPECT_EQ (f.visibleButtons(), controlsOf (View::effects).buttons) << "page " << page;
    }
}

TEST (EditorPages, AReopenedEditorStartsOnTheOscillatorPageWithTheVolumeView)
{
    EditorFixture f;
    // Leaves the editor on the effects page with the pitch view chosen; reopen builds a new
    // editor, and none of this state carries over.
    f.editor->showPitchEnvelopePage();
    f.editor->selectPage (2);

    f.reopen();
    EXPECT_EQ (f.editor->getCurrentPage(), 0);
    EXPECT_FALSE (f.editor->isPitchEnvelopeShown());
    EXPECT_EQ (f.visibleKnobs(), controlsOf (View::oscillators).knobs);
    EXPECT_EQ (f.visibleButtons(), controlsOf (View::oscillators).buttons);
}

TEST (EditorPages, CreatorLineStripFollowsTheWindowSize)
{
    // In all three cases the strip is 22 high and ends 3 pixels above the bottom (725 + 22 = 747
    // in 750), and its right edge is 8 pixels inside (992, 1440); at 40 by 30 the width becomes 0
    // rather than negative.
    EXPECT_EQ (EditorLayout::creatorLineBounds (1000, 750), juce::Rectangle<int> (758, 725, 234, 22));
    EXPECT_EQ (EditorLayout::creatorLineBounds (1448, 1086), juce::Rectangle<int> (1094, 1061, 346, 22));
    EXPECT_EQ (EditorLayout::creatorLineBounds (40, 30), juce::Rectangle<int> (38, 5, 0, 22));
}
