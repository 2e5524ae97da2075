// The plug-in's editor on a real window, opened through the VST3 interface
// by the project's host: its size, its refusal to be resized, and its pages,
// clicked through the X server and read back from the screen.

#include "EditorE2eSupport.h"

namespace editor_e2e
{
    namespace
    {
        // Controls on the editor's design grid.
        constexpr DesignRect envelopeButton { 1185, 150, 155, 95 };
        constexpr DesignRect effectsButton { 1185, 265, 155, 95 };
        constexpr DesignRect envelopeBackButton { 900, 115, 275, 100 };
        constexpr DesignRect effectsBackButton { 1230, 85, 100, 60 };
        constexpr DesignRect volumeEnvelopeButton { 245, 115, 275, 100 };
        constexpr DesignRect pitchEnvelopeButton { 575, 115, 275, 100 };
        constexpr DesignRect oscillator1SawButton { 399, 190, 110, 105 };
        constexpr DesignRect distortionSwitch { 420, 85, 85, 40 };

        class EditorWindowTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                ASSERT_TRUE (screen.isOpen());

                juce::String error;
                ASSERT_TRUE (plugin.load (builtBundle(), error)) << error;
            }

            float hostValueOf (const juce::String& id)
            {
                const auto parameter = plugin.findParameter (id);
                return parameter.has_value() ? parameter->currentValue : -1.0f;
            }

            HostedPlugin plugin;
            ScreenProbe screen;
            EditorOnScreen editor { plugin, screen };
        };
    }

    TEST_F (EditorWindowTest, OpensAtItsFixedSizeShowingTheOscillatorPage)
    {
        ASSERT_TRUE (editor.open());

        // The host sized its editor from the view's own size.
        EXPECT_EQ (editor.hostEditor()->getWidth(), editorWidth);
        EXPECT_EQ (editor.hostEditor()->getHeight(), editorHeight);

        const auto bounds = editor.pluginWindowBounds();
        ASSERT_TRUE (bounds.has_value());
        EXPECT_EQ (bounds->getWidth(), editorWidth);
        EXPECT_EQ (bounds->getHeight(), editorHeight);
        EXPECT_EQ (bounds->getPosition(), EditorOnScreen::windowPosition);

        EXPECT_TRUE (editor.waitForView (View::oscillators));
        EXPECT_TRUE (editor.close());
    }

    TEST_F (EditorWindowTest, RefusesToBeResizedByTheHost)
    {
        ASSERT_TRUE (editor.open());
        ASSERT_TRUE (editor.waitForView (View::oscillators));

        // JUCE's hosting asks the view whether it can resize: a view that can
        // is handed the host's new size, one that cannot keeps its own inside
        // the host's editor.
        for (const auto& size : { juce::Point<int> (800, 600), juce::Point<int> (1200, 900) })
        {
            editor.hostEditor()->setSize (size.x, size.y);
            runMessagesFor (300);

            const auto bounds = editor.pluginWindowBounds();
            ASSERT_TRUE (bounds.has_value());
            EXPECT_EQ (bounds->getWidth(), editorWidth) << "asked for " << size.toString();
            EXPECT_EQ (bounds->getHeight(), editorHeight) << "asked for " << size.toString();
        }

        // Given room, it still shows the whole page at its own size.
        EXPECT_TRUE (editor.waitForView (View::oscillators));
        EXPECT_TRUE (editor.close());
    }

    TEST_F (EditorWindowTest, ClicksThroughItsPagesAndEnvelopeViews)
    {
        // The check below can only tell the views apart if their pictures differ.
        const View views[] { View::oscillators, View::volumeEnvelope, View::pitchEnvelope, View::effects };

        for (auto a : views)
        {
            for (auto b : views)
            {
                if (a != b)
                {
                    ASSERT_GT (shareOfDifferentPixels (snapshotOf (a), snapshotOf (b)), 0.05)
                        << nameOf (a) << " and " << nameOf (b) << " look alike";
                }
            }
        }

        struct Step
        {
            const char* control;
            DesignRect where;
            View shows;
        };

        const Step steps[] {
            { "ENVELOPE", envelopeButton, View::volumeEnvelope },
            { "PITCH ENV", pitchEnvelopeButton, View::pitchEnvelope },
            { "< on the envelope page", envelopeBackButton, View::oscillators },
            // The envelope view outlives a page change.
            { "ENVELOPE", envelopeButton, View::pitchEnvelope },
            { "VOLUME ENV", volumeEnvelopeButton, View::volumeEnvelope },
            { "< on the envelope page", envelopeBackButton, View::oscillators },
            { "FX", effectsButton, View::effects },
            { "< on the effects page", effectsBackButton, View::oscillators },
        };

        ASSERT_TRUE (editor.open());
        ASSERT_TRUE (editor.waitForView (View::oscillators));

        for (const auto& step : steps)
        {
            editor.click (step.where);
            ASSERT_TRUE (editor.waitForView (step.shows)) << "after clicking " << step.control;
        }

        EXPECT_TRUE (editor.close());
    }

    TEST_F (EditorWindowTest, AReopenedEditorStartsOnTheOscillatorPage)
    {
        ASSERT_TRUE (editor.open());
        editor.click (effectsButton);
        ASSERT_TRUE (editor.waitForView (View::effects));
        ASSERT_TRUE (editor.close());

        ASSERT_TRUE (editor.open());
        EXPECT_TRUE (editor.waitForView (View::oscillators));
        EXPECT_TRUE (editor.close());
    }

    TEST_F (EditorWindowTest, ClicksOnItsControlsReachTheHostAsParameterChanges)
    {
        ASSERT_EQ (hostValueOf ("o1wave"), 0.0f);
        ASSERT_EQ (hostValueOf ("diston"), 1.0f);

        ASSERT_TRUE (editor.open());
        ASSERT_TRUE (editor.waitForView (View::oscillators));

        editor.click (oscillator1SawButton);
        EXPECT_TRUE (runMessagesUntil ([&] { return hostValueOf ("o1wave") == 1.0f; }))
            << "the host sees o1wave at " << hostValueOf ("o1wave");

        editor.click (effectsButton);
        ASSERT_TRUE (editor.waitForView (View::effects));

        editor.click (distortionSwitch);
        EXPECT_TRUE (runMessagesUntil ([&] { return hostValueOf ("diston") == 0.0f; }))
            << "the host sees diston at " << hostValueOf ("diston");

        EXPECT_TRUE (editor.close());
    }
}
