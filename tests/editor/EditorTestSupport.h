#pragma once

#include "editor/EditorArtwork.h"
#include "editor/EditorLayout.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace EditorTest
{
    // Runs the message thread's pending work until the queue is empty.
    using MessageLoop::dispatchPendingMessages;

    juce::MemoryBlock encodePng (const juce::Image&);

    // A plain page picture of the given colour.
    juce::Image solidPicture (int width, int height, juce::Colour, juce::Image::PixelFormat = juce::Image::RGB);

    // A page picture split into four quarters of the given colours
    // (top left, top right, bottom left, bottom right).
    juce::Image quarteredPicture (int width, int height, juce::Colour topLeft, juce::Colour topRight,
                                  juce::Colour bottomLeft, juce::Colour bottomRight);

    // An 800 by 800 knob picture of the kind the editor expects: a disc of
    // `capColour` on a near-white background with a black pointer from near
    // the centre straight up.
    inline const juce::Colour knobCapColour { 0xffb4a078 };
    juce::Image knobPicture();

    // Owns the PNG bytes of a set of pictures and hands them to an editor.
    struct TestArtwork
    {
        juce::MemoryBlock knob, oscillatorPage, volumeEnvelopePage, pitchEnvelopePage, effectsPage;

        EditorArtwork get() const;
    };

    inline const juce::Colour oscillatorPageColour { 0xff203040 };
    inline const juce::Colour volumePageColour { 0xff402030 };
    inline const juce::Colour pitchPageColour { 0xff304020 };
    inline const juce::Colour effectsPageColour { 0xff404040 };

    // Four plain pages of distinct colours and the test knob.
    TestArtwork plainArtwork();

    // Bytes that decode to nothing.
    juce::MemoryBlock undecodableBytes();

    // Paints a component (and its children) into a new ARGB image.
    juce::Image render (juce::Component&);

    // Largest difference of the red, green, blue and alpha channels.
    int colourDistance (juce::Colour, juce::Colour);

    // Angle in degrees, clockwise from 12 o'clock, of the darkest point of a
    // ring of the given radius around centre.
    float darkestAngleOnRing (const juce::Image&, juce::Point<float> centre, float radius);

    // The smallest rectangle holding every pixel for which the predicate holds.
    template <typename Predicate>
    juce::Rectangle<int> boundsOfPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate&& predicate)
    {
        juce::Rectangle<int> found;
        bool any = false;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (predicate (image.getPixelAt (x, y)))
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    found = any ? found.getUnion (pixel) : pixel;
                    any = true;
                }

        return found;
    }

    // The number of pixels in which two images of the same size differ.
    int countDifferentPixels (const juce::Image&, const juce::Image&);

    // Every view of the editor, in the order of its pages.
    inline constexpr EditorLayout::View allViews[] { EditorLayout::View::oscillators, EditorLayout::View::volumeEnvelope,
                                                     EditorLayout::View::pitchEnvelope, EditorLayout::View::effects };

    // A name of the view for test messages.
    const char* nameOf (EditorLayout::View);

    // Shows the view through the editor's own calls: an envelope view by
    // choosing it and then the envelope page, any other view by its page.
    void showView (ZyrvaneAudioProcessorEditor&, EditorLayout::View);

    // The indexes of the waveform buttons that are lit, in ascending order.
    std::vector<int> litWaveformButtons (const ZyrvaneAudioProcessorEditor&);

    // A processor with an editor, as the host makes them.
    struct EditorFixture
    {
        explicit EditorFixture (EditorArtwork artwork = EditorArtwork::embedded());
        ~EditorFixture();

        void reopen (EditorArtwork artwork = EditorArtwork::embedded());

        juce::RangedAudioParameter& parameter (const juce::String& id) const;
        float rawValue (const juce::String& id) const;

        // Presses the button as a click of the user would, including the
        // toggling it does by itself, and runs the resulting messages.
        static void click (juce::Button&);

        std::vector<int> visibleKnobs() const;
        std::vector<int> visibleButtons() const;

        ZyrvaneAudioProcessor processor;
        std::unique_ptr<ZyrvaneAudioProcessorEditor> editor;
    };

    // Records the parameter changes the processor reports to the host.
    struct HostNotificationRecorder : public juce::AudioProcessorListener
    {
        explicit HostNotificationRecorder (juce::AudioProcessor&);
        ~HostNotificationRecorder() override;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
        std::vector<std::pair<int, float>> changes;
    };
}
