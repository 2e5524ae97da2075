/*
 * Gives the artwork tools the editor's own control placements and drawing rules, in design pixels.
 * placedRect looks a control up by list and index among the editor's four views. The knob lists
 * pair each knob index with a parameter ID, a printed caption and scale marks. toWindow scales a
 * design rectangle to window pixels the way the editor does. The knob, glow and core functions
 * apply the look's sizing rules in window pixels, then multiply the result back into design pixels
 * with designPerWindowPixel.
 */
#include "DesignLayout.h"

#include "editor/ZyrConsoleLook.h"

namespace artwork::layout
{
    namespace
    {
        // Returns the first placement in the oscillator, volume envelope, pitch envelope and
        // effects views whose list and index both match. An index that no view places stops a
        // debug build; otherwise it gives an empty rectangle.
        juce::Rectangle<int> placedRect (EditorLayout::ControlList list, int index)
        {
            using EditorLayout::View;

            for (auto view : { View::oscillators, View::volumeEnvelope, View::pitchEnvelope, View::effects })
                for (const auto& p : EditorLayout::placementsFor (view))
                    if (p.list == list && p.index == index)
                        return { p.x, p.y, p.width, p.height };

            jassertfalse;
            return {};
        }

        juce::Rectangle<int> knobRect (int knobIndex)
        {
            return placedRect (EditorLayout::ControlList::knobs, knobIndex);
        }
    }  // namespace

    juce::Rectangle<int> buttonRect (int buttonIndex)
    {
        return placedRect (EditorLayout::ControlList::buttons, buttonIndex);
    }

    std::vector<KnobSpot> oscillatorKnobs()
    {
        static const char* levelIds[] { "o1level", "o2level", "o3level" };
        static const char* detuneIds[] { "o1detune", "o2detune", "o3detune" };
        static const char* panIds[] { "o1pan", "o2pan", "o3pan" };

        std::vector<KnobSpot> spots;

        // Each band takes three consecutive knobs, for level, detune and pan: band 1 gets knobs 3,
        // 4 and 5, so the three bands together fill knobs 0 to 8.
        for (int band = 0; band < 3; ++band)
        {
            spots.push_back ({ levelIds[band], knobRect (3 * band), "VOLUME", false, nullptr, nullptr });
            spots.push_back ({ detuneIds[band], knobRect (3 * band + 1), "PITCH", true, "-12", "+12" });
            spots.push_back ({ panIds[band], knobRect (3 * band + 2), "PAN", true, nullptr, nullptr });
        }

        return spots;
    }

    static std::vector<KnobSpot> envelopeKnobs (bool pitch)
    {
        static const char* captions[] { "DELAY", "ATTACK", "HOLD", "DECAY", "SUSTAIN", "RELEASE" };
        static const char* ampIds[] { "ampdelay", "ampattack", "amphold", "ampdecay", "ampsustain", "amprelease" };
        static const char* pitchIds[] { "pitchdelay", "pitchattack", "pitchhold", "pitchdecay", "pitchsustain", "pitchrelease" };
        static const char* ampTensionIds[] { "amptensionA", "amptensionD", "amptensionR" };
        static const char* pitchTensionIds[] { "pitchtensionA", "pitchtensionD", "pitchtensionR" };

        // Knobs 9 to 17 belong to the volume view, 18 to 27 to the pitch view.
        const int first = pitch ? 18 : 9;
        std::vector<KnobSpot> spots;

        // The six stage knobs come first, then the three tension knobs. The volume view fills
        // knobs 9 to 14 and then 15 to 17; the pitch view fills 18 to 23 and then 24 to 26.
        for (int i = 0; i < 6; ++i)
            spots.push_back ({ pitch ? pitchIds[i] : ampIds[i], knobRect (first + i), captions[i], false, nullptr, nullptr });

        for (int i = 0; i < 3; ++i)
            spots.push_back ({ pitch ? pitchTensionIds[i] : ampTensionIds[i], knobRect (first + 6 + i), "TENSION", true, nullptr, nullptr });

        // Only the pitch view has a tenth knob: the depth at index 27, with marks for -24 and +24.
        if (pitch)
            spots.push_back ({ "pitchdepth", knobRect (27), "AMOUNT", true, "-24", "+24" });

        return spots;
    }

    std::vector<KnobSpot> volumeEnvelopeKnobs() { return envelopeKnobs (false); }
    std::vector<KnobSpot> pitchEnvelopeKnobs() { return envelopeKnobs (true); }

    std::vector<KnobSpot> effectsKnobs()
    {
        // Knobs 28 to 40, in the editor's order.
        struct Printed
        {
            const char* id;
            const char* caption;
        };
        static const Printed printed[] {
            { "drive", "GAIN" },
            { "cab", "CAB AMT." },
            { "distwet", "WET" },
            { "delaytime", "TIME" },
            { "feedback", "DECAY" },
            { "cutoff", "CUTOFF" },
            { "delay", "WET" },
            { "revsize", "SIZE" },
            { "revtime", "TIME" },
            { "revwet", "WET" },
            { "hpf", "HPF" },
            { "lpf", "LPF" },
            { "filterwet", "WET" },
        };

        std::vector<KnobSpot> spots;

        // The count of 13 must match the printed table, with one entry for each knob from 28 to
        // 40.
        for (int i = 0; i < 13; ++i)
            spots.push_back ({ printed[i].id, knobRect (28 + i), printed[i].caption, false, nullptr, nullptr });

        return spots;
    }

    juce::Rectangle<int> waveformButton (int oscillator, int waveform)
    {
        // The oscillator is counted from 0 here but from 1 by the editor's waveformButtonIndex.
        return buttonRect (ZyrvaneAudioProcessorEditor::waveformButtonIndex (oscillator + 1, waveform));
    }

    juce::Rectangle<int> effectSwitch (int band)
    {
        // The four effect switches take consecutive button indices starting at firstEffectSwitch.
        return buttonRect (ZyrvaneAudioProcessorEditor::firstEffectSwitch + band);
    }

    juce::Rectangle<int> toWindow (juce::Rectangle<int> d)
    {
        return EditorLayout::scaleToEditor (d.getX(), d.getY(), d.getWidth(), d.getHeight(), windowWidth, windowHeight);
    }

    juce::Point<float> drawnKnobCentre (juce::Rectangle<int> design)
    {
        const auto w = toWindow (design).toFloat();
        // Insets the window rectangle by 4 pixels on each side and takes the middle of what is
        // left, with the width clamped at zero. For a width of 8 or more this is simply the middle
        // (x 100 and width 60 give 130); a narrower rectangle centres at x + 4. The result is
        // multiplied back into design pixels, so 130 becomes 188.24.
        const auto cx = w.getX() + 4.0f + juce::jmax (0.0f, w.getWidth() - 8.0f) * 0.5f;
        const auto cy = w.getY() + 4.0f + juce::jmax (0.0f, w.getHeight() - 8.0f) * 0.5f;
        return { cx * designPerWindowPixel, cy * designPerWindowPixel };
    }

    int drawnKnobSize (juce::Rectangle<int> design, const juce::String& name)
    {
        const auto w = toWindow (design);
        // The base size comes from the shorter window side, and the look then adds its adjustment
        // for the named parameter.
        return ZyrConsoleLook::baseKnobSize (juce::jmin (w.getWidth(), w.getHeight())) + ZyrConsoleLook::knobSizeAdjustment (name);
    }

    static juce::Rectangle<float> toDesign (juce::Rectangle<float> window)
    {
        // Multiplies all four values by the same factor, since the scale is equal on both axes.
        return { window.getX() * designPerWindowPixel, window.getY() * designPerWindowPixel,
                 window.getWidth() * designPerWindowPixel, window.getHeight() * designPerWindowPixel };
    }

    juce::Rectangle<float> litGlowArea (juce::Rectangle<int> design)
    {
        const auto w = toWindow (design);
        // The look gives the lamp areas relative to the button's top left in window pixels. They
        // are therefore moved to the button's window position before being scaled back to design
        // pixels.
        return toDesign (ZyrConsoleLook::lampGlowArea (w.getWidth(), w.getHeight()) + w.getPosition().toFloat());
    }

    juce::Rectangle<float> litCoreArea (juce::Rectangle<int> design)
    {
        const auto w = toWindow (design);
        return toDesign (ZyrConsoleLook::lampCoreArea (w.getWidth(), w.getHeight()) + w.getPosition().toFloat());
    }
}  // namespace artwork::layout
