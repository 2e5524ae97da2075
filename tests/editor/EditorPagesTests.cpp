#include "EditorTestSupport.h"

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    using namespace EditorTest;
    using Editor = ZyrvaneAudioProcessorEditor;
    using EditorLayout::View;

    enum ListKind { knob, button };

    struct ExpectedPlacement
    {
        View view;
        ListKind list;
        int index;
        juce::Rectangle<int> design;      // at 1448 by 1086
        juce::Rectangle<int> atEditorSize; // at 1000 by 750: each value truncated on its own
    };

    // Every control of every view, in placement order.
    const ExpectedPlacement expectedPlacements[] {
    { View::oscillators, button, 0, { 119, 190, 110, 105 }, { 82, 131, 75, 72 } },
    { View::oscillators, button, 1, { 259, 190, 110, 105 }, { 178, 131, 75, 72 } },
    { View::oscillators, button, 2, { 399, 190, 110, 105 }, { 275, 131, 75, 72 } },
    { View::oscillators, knob, 0, { 570, 125, 170, 175 }, { 393, 86, 117, 120 } },
    { View::oscillators, knob, 1, { 799, 125, 170, 175 }, { 551, 86, 117, 120 } },
    { View::oscillators, knob, 2, { 1030, 176, 110, 120 }, { 711, 121, 75, 82 } },
    { View::oscillators, button, 3, { 119, 495, 110, 105 }, { 82, 341, 75, 72 } },
    { View::oscillators, button, 4, { 259, 495, 110, 105 }, { 178, 341, 75, 72 } },
    { View::oscillators, button, 5, { 399, 495, 110, 105 }, { 275, 341, 75, 72 } },
    { View::oscillators, knob, 3, { 570, 430, 170, 175 }, { 393, 296, 117, 120 } },
    { View::oscillators, knob, 4, { 799, 430, 170, 175 }, { 551, 296, 117, 120 } },
    { View::oscillators, knob, 5, { 1030, 481, 110, 120 }, { 711, 332, 75, 82 } },
    { View::oscillators, button, 6, { 119, 800, 110, 105 }, { 82, 552, 75, 72 } },
    { View::oscillators, button, 7, { 259, 800, 110, 105 }, { 178, 552, 75, 72 } },
    { View::oscillators, button, 8, { 399, 800, 110, 105 }, { 275, 552, 75, 72 } },
    { View::oscillators, knob, 6, { 570, 735, 170, 175 }, { 393, 507, 117, 120 } },
    { View::oscillators, knob, 7, { 799, 735, 170, 175 }, { 551, 507, 117, 120 } },
    { View::oscillators, knob, 8, { 1030, 786, 110, 120 }, { 711, 542, 75, 82 } },
    { View::oscillators, button, 13, { 1185, 150, 155, 95 }, { 818, 103, 107, 65 } },
    { View::oscillators, button, 14, { 1185, 265, 155, 95 }, { 818, 183, 107, 65 } },
    { View::oscillators, button, 19, { 1010, 35, 190, 45 }, { 697, 24, 131, 31 } },
    { View::volumeEnvelope, button, 15, { 245, 115, 275, 100 }, { 169, 79, 189, 69 } },
    { View::volumeEnvelope, button, 16, { 575, 115, 275, 100 }, { 397, 79, 189, 69 } },
    { View::volumeEnvelope, button, 17, { 900, 115, 275, 100 }, { 621, 79, 189, 69 } },
    { View::volumeEnvelope, knob, 9, { 135, 393, 150, 170 }, { 93, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 10, { 335, 393, 150, 170 }, { 231, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 11, { 535, 393, 150, 170 }, { 369, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 12, { 735, 393, 150, 170 }, { 507, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 13, { 935, 393, 150, 170 }, { 645, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 14, { 1135, 393, 150, 170 }, { 783, 271, 103, 117 } },
    { View::volumeEnvelope, knob, 15, { 340, 684, 140, 145 }, { 234, 472, 96, 100 } },
    { View::volumeEnvelope, knob, 16, { 540, 684, 140, 145 }, { 372, 472, 96, 100 } },
    { View::volumeEnvelope, knob, 17, { 740, 684, 140, 145 }, { 511, 472, 96, 100 } },
    { View::pitchEnvelope, button, 15, { 245, 115, 275, 100 }, { 169, 79, 189, 69 } },
    { View::pitchEnvelope, button, 16, { 575, 115, 275, 100 }, { 397, 79, 189, 69 } },
    { View::pitchEnvelope, button, 17, { 900, 115, 275, 100 }, { 621, 79, 189, 69 } },
    { View::pitchEnvelope, knob, 18, { 135, 393, 150, 170 }, { 93, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 19, { 335, 393, 150, 170 }, { 231, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 20, { 535, 393, 150, 170 }, { 369, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 21, { 735, 393, 150, 170 }, { 507, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 22, { 935, 393, 150, 170 }, { 645, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 23, { 1135, 393, 150, 170 }, { 783, 271, 103, 117 } },
    { View::pitchEnvelope, knob, 24, { 340, 684, 140, 145 }, { 234, 472, 96, 100 } },
    { View::pitchEnvelope, knob, 25, { 540, 684, 140, 145 }, { 372, 472, 96, 100 } },
    { View::pitchEnvelope, knob, 26, { 740, 684, 140, 145 }, { 511, 472, 96, 100 } },
    { View::pitchEnvelope, knob, 27, { 1010, 654, 185, 200 }, { 697, 451, 127, 138 } },
    { View::effects, button, 9, { 420, 85, 85, 40 }, { 290, 58, 58, 27 } },
    { View::effects, button, 10, { 420, 330, 85, 40 }, { 290, 227, 58, 27 } },
    { View::effects, button, 11, { 420, 570, 85, 40 }, { 290, 393, 58, 27 } },
    { View::effects, button, 12, { 420, 810, 85, 40 }, { 290, 559, 58, 27 } },
    { View::effects, button, 18, { 1230, 85, 100, 60 }, { 849, 58, 69, 41 } },
    { View::effects, knob, 28, { 195, 138, 120, 120 }, { 134, 95, 82, 82 } },
    { View::effects, knob, 29, { 435, 138, 120, 120 }, { 300, 95, 82, 82 } },
    { View::effects, knob, 30, { 1070, 138, 120, 120 }, { 738, 95, 82, 82 } },
    { View::effects, knob, 31, { 195, 378, 120, 120 }, { 134, 261, 82, 82 } },
    { View::effects, knob, 32, { 435, 378, 120, 120 }, { 300, 261, 82, 82 } },
    { View::effects, knob, 33, { 752, 378, 120, 120 }, { 519, 261, 82, 82 } },
    { View::effects, knob, 34, { 1070, 378, 120, 120 }, { 738, 261, 82, 82 } },
    { View::effects, knob, 35, { 195, 623, 120, 120 }, { 134, 430, 82, 82 } },
    { View::effects, knob, 36, { 435, 623, 120, 120 }, { 300, 430, 82, 82 } },
    { View::effects, knob, 37, { 1070, 619, 120, 120 }, { 738, 427, 82, 82 } },
    { View::effects, knob, 38, { 195, 848, 120, 120 }, { 134, 585, 82, 82 } },
    { View::effects, knob, 39, { 435, 848, 120, 120 }, { 300, 585, 82, 82 } },
    { View::effects, knob, 40, { 1070, 848, 120, 120 }, { 738, 585, 82, 82 } },
    };

    void showView (Editor& editor, View view)
    {
        switch (view)
        {
            case View::oscillators:    editor.selectPage (0); break;
            case View::volumeEnvelope: editor.showVolumeEnvelopePage(); editor.selectPage (1); break;
            case View::pitchEnvelope:  editor.showPitchEnvelopePage(); editor.selectPage (1); break;
            case View::effects:        editor.selectPage (2); break;
        }
    }

    juce::Component& control (const Editor& editor, ListKind list, int index)
    {
        return list == knob ? static_cast<juce::Component&> (editor.getKnob (index))
                            : static_cast<juce::Component&> (editor.getButton (index));
    }

    // Checks that exactly the view's controls are visible, each at the
    // rectangle `expectedBounds` gives for it.
    template <typename BoundsFor>
    void expectOnlyTheViewsControls (const Editor& editor, View view, BoundsFor&& expectedBounds)
    {
        std::set<const juce::Component*> expectedVisible;

        for (const auto& p : expectedPlacements)
        {
            if (p.view != view)
                continue;

            auto& c = control (editor, p.list, p.index);
            expectedVisible.insert (&c);
            EXPECT_EQ (c.getBounds(), expectedBounds (p)) << (p.list == knob ? "knob " : "button ") << p.index;
        }

        for (auto* child : editor.getChildren())
            EXPECT_EQ (child->isVisible(), expectedVisible.count (child) == 1) << "control " << child->getName();
    }

    int numVisibleControls (const Editor& editor)
    {
        int count = 0;
        for (auto* child : editor.getChildren())
            count += child->isVisible() ? 1 : 0;
        return count;
    }
}

TEST (EditorPages, EachViewShowsExactlyItsControlsAtTheirScaledRectangles)
{
    EditorFixture f;
    auto& editor = *f.editor;

    const std::pair<View, int> views[] {
        { View::oscillators, 21 }, { View::volumeEnvelope, 12 }, { View::pitchEnvelope, 13 }, { View::effects, 18 },
    };

    for (const auto& [view, count] : views)
    {
        SCOPED_TRACE ("view " + juce::String ((int) view));
        showView (editor, view);

        EXPECT_EQ (numVisibleControls (editor), count);
        expectOnlyTheViewsControls (editor, view, [] (const ExpectedPlacement& p) { return p.atEditorSize; });
    }
}

TEST (EditorPages, EachAxisScalesOnItsOwnAtOtherSizes)
{
    EditorFixture f;
    auto& editor = *f.editor;

    for (auto view : { View::oscillators, View::volumeEnvelope, View::pitchEnvelope, View::effects })
    {
        SCOPED_TRACE ("view " + juce::String ((int) view));
        showView (editor, view);

        // At the design size every rectangle is its design value.
        editor.setSize (1448, 1086);
        expectOnlyTheViewsControls (editor, view, [] (const ExpectedPlacement& p) { return p.design; });

        // Half the width: x and width halve, rounding down; y and height stay.
        editor.setSize (724, 1086);
        expectOnlyTheViewsControls (editor, view, [] (const ExpectedPlacement& p)
        {
            return juce::Rectangle<int> (p.design.getX() / 2, p.design.getY(), p.design.getWidth() / 2, p.design.getHeight());
        });

        editor.setSize (1000, 750);
    }

    EXPECT_EQ (EditorLayout::scaleToEditor (119, 190, 110, 105, 724, 1086), juce::Rectangle<int> (59, 190, 55, 105));
}

TEST (EditorPages, ButtonsLeadBetweenPagesAndTheEnvelopeViewSurvives)
{
    EditorFixture f;
    auto& editor = *f.editor;
    auto clickButton = [&] (int index) { EditorFixture::click (editor.getButton (index)); };
    auto state = [&] { return std::make_pair (editor.getCurrentPage(), editor.isPitchEnvelopeShown()); };

    EXPECT_EQ (state(), std::make_pair (0, false));
    EXPECT_EQ (numVisibleControls (editor), 21);

    clickButton (Editor::envelopePageButton);
    EXPECT_EQ (state(), std::make_pair (1, false));
    EXPECT_EQ (numVisibleControls (editor), 12);

    clickButton (Editor::pitchEnvelopeButton);
    EXPECT_EQ (state(), std::make_pair (1, true));
    EXPECT_EQ (numVisibleControls (editor), 13);
    EXPECT_TRUE (editor.getKnob (27).isVisible());

    clickButton (Editor::envelopeBackButton);
    EXPECT_EQ (state(), std::make_pair (0, true));
    EXPECT_EQ (numVisibleControls (editor), 21);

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
    EXPECT_EQ (numVisibleControls (editor), 12);

    clickButton (Editor::envelopeBackButton);
    clickButton (Editor::effectsPageButton);
    EXPECT_EQ (state(), std::make_pair (2, false));
    EXPECT_EQ (numVisibleControls (editor), 18);

    clickButton (Editor::effectsBackButton);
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
    const auto* effectsImage = &editor.getCurrentPageImage();

    for (int page : { 3, -1, 1000 })
    {
        editor.showPitchEnvelopePage();
        editor.selectPage (page);
        EXPECT_EQ (&editor.getCurrentPageImage(), effectsImage) << "page " << page;
        expectOnlyTheViewsControls (editor, View::effects, [] (const ExpectedPlacement& p) { return p.atEditorSize; });
    }
}

TEST (EditorPages, AReopenedEditorStartsOnTheOscillatorPageWithTheVolumeView)
{
    EditorFixture f;
    f.editor->showPitchEnvelopePage();
    f.editor->selectPage (2);

    f.reopen();
    EXPECT_EQ (f.editor->getCurrentPage(), 0);
    EXPECT_FALSE (f.editor->isPitchEnvelopeShown());
    EXPECT_EQ (f.visibleKnobs(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ (f.visibleButtons(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 19 }));
}

TEST (EditorPages, CreatorLineStripFollowsTheWindowSize)
{
    EXPECT_EQ (EditorLayout::creatorLineBounds (1000, 750), juce::Rectangle<int> (758, 725, 234, 22));
    EXPECT_EQ (EditorLayout::creatorLineBounds (1448, 1086), juce::Rectangle<int> (1094, 1061, 346, 22));
    EXPECT_EQ (EditorLayout::creatorLineBounds (40, 30), juce::Rectangle<int> (38, 5, 0, 22));
}
