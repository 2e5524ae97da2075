/*
 * Maps the editor's page state to a view, keeps each view's control placements on the design grid,
 * and scales design rectangles to editor pixels. viewFor picks the view and placementsFor returns
 * its list, built once on first use. scaleToEditor turns a placement or rectangle into the size of
 * the running editor, and creatorLineBounds gives the creator line's strip.
 */
#include "EditorLayout.h"

namespace EditorLayout
{
    View viewFor (int currentPage, bool pitchEnvelopeShown) noexcept
    {
        if (currentPage == oscillatorPage)
            return View::oscillators;

        // The envelope page has two views, chosen by the flag; on other pages the flag is ignored.
        if (currentPage == envelopePage)
            return pitchEnvelopeShown ? View::pitchEnvelope : View::volumeEnvelope;

        // Every page value other than 0 and 1, negatives included, gives the effects view.
        return View::effects;
    }

    namespace
    {
        constexpr auto knob = ControlList::knobs;
        constexpr auto button = ControlList::buttons;

        // The three oscillator rows repeat every 305 units; each pan knob
        // sits 51 units lower than the level and pitch knobs beside it.
        std::vector<Placement> makeOscillatorPage()
        {
            std::vector<Placement> placements;

            for (int osc = 0; osc < 3; ++osc)
            {
                // The third oscillator (osc 2) is offset by 610 units, so its level knob sits at y
                // 735.
                const int rowOffset = 305 * osc;

                // Each oscillator owns buttons and knobs 3*osc to 3*osc+2, so oscillator 1 uses
                // buttons 3–5 and knobs 3–5.
                placements.push_back ({ button, 3 * osc + 0, 119, 190 + rowOffset, 110, 105 });
                placements.push_back ({ button, 3 * osc + 1, 259, 190 + rowOffset, 110, 105 });
                placements.push_back ({ button, 3 * osc + 2, 399, 190 + rowOffset, 110, 105 });
                placements.push_back ({ knob, 3 * osc + 0, 570, 125 + rowOffset, 170, 175 });
                placements.push_back ({ knob, 3 * osc + 1, 799, 125 + rowOffset, 170, 175 });
                placements.push_back ({ knob, 3 * osc + 2, 1030, 176 + rowOffset, 110, 120 });
            }

            placements.push_back ({ button, 13, 1185, 150, 155, 95 });  // ENVELOPE
            placements.push_back ({ button, 14, 1185, 265, 155, 95 });  // FX
            placements.push_back ({ button, 19, 1010, 35, 190, 45 });   // PRESETS
            return placements;
        }

        // Both envelope views share the three buttons along the top and the
        // positions of their nine knobs: six stage knobs 200 units apart and
        // three tension knobs centred under attack, hold and decay.
        std::vector<Placement> makeEnvelopeView (int firstKnob, bool withDepthKnob)
        {
            std::vector<Placement> placements {
                { button, 15, 245, 115, 275, 100 },  // VOLUME ENV
                { button, 16, 575, 115, 275, 100 },  // PITCH ENV
                { button, 17, 900, 115, 275, 100 },  // back
            };

            for (int stage = 0; stage < 6; ++stage)
                placements.push_back ({ knob, firstKnob + stage, 135 + 200 * stage, 393, 150, 170 });

            for (int tension = 0; tension < 3; ++tension)
                placements.push_back ({ knob, firstKnob + 6 + tension, 340 + 200 * tension, 684, 140, 145 });

            // Only a view asked for a depth knob gets a tenth knob, index firstKnob + 9.
            if (withDepthKnob)
                placements.push_back ({ knob, firstKnob + 9, 1010, 654, 185, 200 });

            return placements;
        }

        std::vector<Placement> makeEffectsPage()
        {
            return {
                { button, 9, 420, 85, 85, 40 },     // distortion switch
                { button, 10, 420, 330, 85, 40 },   // delay switch
                { button, 11, 420, 570, 85, 40 },   // reverb switch
                { button, 12, 420, 810, 85, 40 },   // filter switch
                { button, 18, 1230, 85, 100, 60 },  // back
                { knob, 28, 195, 138, 120, 120 },   // drive
                { knob, 29, 435, 138, 120, 120 },   // cab
                { knob, 30, 1070, 138, 120, 120 },  // distwet
                { knob, 31, 195, 378, 120, 120 },   // delaytime
                { knob, 32, 435, 378, 120, 120 },   // feedback
                { knob, 33, 752, 378, 120, 120 },   // cutoff
                { knob, 34, 1070, 378, 120, 120 },  // delay
                { knob, 35, 195, 623, 120, 120 },   // revsize
                { knob, 36, 435, 623, 120, 120 },   // revtime
                { knob, 37, 1070, 619, 120, 120 },  // revwet: printed 4 units higher than its neighbours
                { knob, 38, 195, 848, 120, 120 },   // hpf
                { knob, 39, 435, 848, 120, 120 },   // lpf
                { knob, 40, 1070, 848, 120, 120 },  // filterwet
            };
        }
    }

    const std::vector<Placement>& placementsFor (View view)
    {
        // Function-local statics build each list once, on the first call, with thread-safe
        // initialisation. The returned references stay valid for the rest of the program.
        static const auto oscillators = makeOscillatorPage();
        // The volume view uses knobs 9–17; the pitch view uses knobs 18–27, including its depth
        // knob.
        static const auto volumeEnvelope = makeEnvelopeView (9, false);
        static const auto pitchEnvelope = makeEnvelopeView (18, true);
        static const auto effects = makeEffectsPage();

        switch (view)
        {
            case View::oscillators: return oscillators;
            case View::volumeEnvelope: return volumeEnvelope;
            case View::pitchEnvelope: return pitchEnvelope;
            // Falls through to the return below, so every path returns a list, even for a value
            // outside the enum.
            case View::effects: break;
        }

        return effects;
    }

    juce::Rectangle<int> scaleToEditor (int x, int y, int width, int height, int editorW, int editorH) noexcept
    {
        // Multiplies before dividing. A knob at x 570 on a 1000-wide editor lands at 570000 / 1448
        // = 393.
        return { editorW * x / designWidth,
                 editorH * y / designHeight,
                 editorW * width / designWidth,
                 editorH * height / designHeight };
    }

    juce::Rectangle<int> creatorLineBounds (int editorW, int editorH) noexcept
    {
        // For a 1000×750 editor: left is 750, so the strip is at (758, 725), 234 wide and 22 high.
        // The jmax keeps the width from going negative on a very narrow editor.
        const int left = 3 * editorW / 4;
        return { left + 8, editorH - 25, juce::jmax (0, juce::jmax (0, editorW - left) - 16), 22 };
    }
}
