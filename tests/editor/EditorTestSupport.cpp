/*
 * Builds the pictures and artwork that editor tests hand to the editor, measures rendered images,
 * and owns a processor together with its editor. Test pictures are drawn as images, turned into
 * PNG bytes by encodePng and kept in TestArtwork's memory blocks; get() passes only each block's
 * data pointer and size, so the TestArtwork keeps owning the bytes. EditorFixture builds its
 * editor on its own processor, and both teardown and reopen destroy the old editor before anything
 * else happens. HostNotificationRecorder registers with a processor while it lives and collects
 * each reported parameter change in arrival order.
 */
#include "EditorTestSupport.h"

#include <cmath>

namespace EditorTest
{
    juce::MemoryBlock encodePng (const juce::Image& image)
    {
        juce::MemoryBlock block;
        // With false the stream writes from the start of the block instead of appending to
        // whatever it already holds.
        juce::MemoryOutputStream stream (block, false);
        juce::PNGImageFormat().writeImageToStream (image, stream);
        // Flushing trims the external block to the bytes actually written, so the returned block
        // holds exactly the PNG and no spare capacity.
        stream.flush();
        return block;
    }

    juce::Image solidPicture (int width, int height, juce::Colour colour, juce::Image::PixelFormat format)
    {
        // The pixels start uninitialised, but the clear on the next line fills every one of them.
        juce::Image image (format, width, height, false);
        image.clear (image.getBounds(), colour);
        return image;
    }

    juce::Image quarteredPicture (int width, int height, juce::Colour topLeft, juce::Colour topRight,
                                  juce::Colour bottomLeft, juce::Colour bottomRight)
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        // Integer halves put any odd pixel in the right and bottom quarters: a width of 5 gives
        // left quarters 2 wide and right quarters 3 wide.
        const int midX = width / 2, midY = height / 2;
        image.clear ({ 0, 0, midX, midY }, topLeft);
        image.clear ({ midX, 0, width - midX, midY }, topRight);
        image.clear ({ 0, midY, midX, height - midY }, bottomLeft);
        image.clear ({ midX, midY, width - midX, height - midY }, bottomRight);
        return image;
    }

    juce::Image knobPicture()
    {
        juce::Image image (juce::Image::ARGB, 800, 800, false);
        // All channels at 254 sit above the 245 level that knob preparation cuts away, so this
        // background becomes transparent.
        image.clear (image.getBounds(), juce::Colour (254, 254, 254));

        juce::Graphics g (image);
        g.setColour (knobCapColour);
        // A 660-pixel disc at 70 is centred at (400, 400) with radius 330.
        g.fillEllipse (70.0f, 70.0f, 660.0f, 660.0f);
        g.setColour (juce::Colours::black);
        // The pointer spans x 390 to 410, centred on 400, and y 100 to 360, running from 40 to 300
        // pixels above the centre.
        g.fillRect (390.0f, 100.0f, 20.0f, 260.0f);
        return image;
    }

    EditorArtwork TestArtwork::get() const
    {
        auto picture = [] (const juce::MemoryBlock& block) {
            return EditorArtwork::Picture { block.getData(), block.getSize() };
        };

        EditorArtwork artwork;
        artwork.knob = picture (knob);
        artwork.oscillatorPage = picture (oscillatorPage);
        artwork.volumeEnvelopePage = picture (volumeEnvelopePage);
        artwork.pitchEnvelopePage = picture (pitchEnvelopePage);
        artwork.effectsPage = picture (effectsPage);
        return artwork;
    }

    TestArtwork plainArtwork()
    {
        TestArtwork artwork;
        artwork.knob = encodePng (knobPicture());
        artwork.oscillatorPage = encodePng (solidPicture (1448, 1086, oscillatorPageColour));
        artwork.volumeEnvelopePage = encodePng (solidPicture (1448, 1086, volumePageColour));
        artwork.pitchEnvelopePage = encodePng (solidPicture (1448, 1086, pitchPageColour));
        artwork.effectsPage = encodePng (solidPicture (1448, 1086, effectsPageColour));
        return artwork;
    }

    juce::MemoryBlock undecodableBytes()
    {
        // Not a picture in any format the framework reads. (Debian's build of
        // the framework crashes inside libpng on a damaged PNG, so a broken
        // PNG cannot stand in here.)
        const char text[] = "these bytes are not a picture";
        // sizeof counts the terminating null, so the block also ends in a zero byte.
        return juce::MemoryBlock (text, sizeof (text));
    }

    juce::Image render (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds());
    }

    int colourDistance (juce::Colour a, juce::Colour b)
    {
        // Worked example: (10, 20, 30, 255) against (13, 18, 30, 250) gives max(3, 2, 0, 5) = 5.
        return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()),
                           std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
    }

    int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        // The assertion only fires in debug builds; the loop takes its size from a.
        jassert (a.getBounds() == b.getBounds());
        int count = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;

        return count;
    }

    float darkestAngleOnRing (const juce::Image& image, juce::Point<float> centre, float radius)
    {
        float darkestAngle = 0.0f;
        // Perceived brightness never exceeds 1, so 2 means nothing has been found yet. Mostly
        // transparent pixels are also scored 2, so they never win, and a ring with no opaque pixel
        // returns 0.
        float darkestBrightness = 2.0f;

        for (int degrees = 0; degrees < 360; ++degrees)
        {
            const float angle = juce::degreesToRadians ((float) degrees);
            // Screen y grows downward, so (sin, -cos) turns clockwise from straight up: 0 degrees
            // gives (0, -1) and 90 gives (1, 0). A radius of 100 at 90 degrees samples centre +
            // (100, 0).
            const auto point = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
            const auto colour = image.getPixelAt (juce::roundToInt (point.x), juce::roundToInt (point.y));
            const float brightness = colour.getAlpha() < 128 ? 2.0f : colour.getPerceivedBrightness();

            // The strict comparison keeps the first, smallest angle when several points are
            // equally dark.
            if (brightness < darkestBrightness)
            {
                darkestBrightness = brightness;
                darkestAngle = (float) degrees;
            }
        }

        return darkestAngle;
    }

    //==============================================================================
    EditorFixture::EditorFixture (EditorArtwork artwork)
        : editor (std::make_unique<ZyrvaneAudioProcessorEditor> (processor, artwork))
    {
    }

    EditorFixture::~EditorFixture()
    {
        // The editor listens to the processor's parameters, so it goes first.
        editor.reset();
    }

    void EditorFixture::reopen (EditorArtwork artwork)
    {
        // The old editor is destroyed before the new one is built, so the processor never has two
        // editors at once.
        editor.reset();
        editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor, artwork);
    }

    juce::RangedAudioParameter& EditorFixture::parameter (const juce::String& id) const
    {
        auto* p = processor.apvts.getParameter (id);
        jassert (p != nullptr);
        return *p;
    }

    float EditorFixture::rawValue (const juce::String& id) const
    {
        // Reads the parameter's plain value, not its normalised one, from the atomic the processor
        // itself reads.
        return processor.apvts.getRawParameterValue (id)->load();
    }

    void EditorFixture::click (juce::Button& button)
    {
        // triggerClick only posts the click to the message queue, so the dispatch is needed before
        // the button's state and its callbacks can be observed.
        button.triggerClick();
        dispatchPendingMessages();
    }

    std::vector<int> EditorFixture::visibleKnobs() const
    {
        std::vector<int> visible;

        // Indexes are collected in ascending order from 0 to numKnobs - 1.
        for (int i = 0; i < ZyrvaneAudioProcessorEditor::numKnobs; ++i)
            if (editor->getKnob (i).isVisible())
                visible.push_back (i);

        return visible;
    }

    std::vector<int> EditorFixture::visibleButtons() const
    {
        std::vector<int> visible;

        for (int i = 0; i < ZyrvaneAudioProcessorEditor::numButtons; ++i)
            if (editor->getButton (i).isVisible())
                visible.push_back (i);

        return visible;
    }

    const char* nameOf (EditorLayout::View view)
    {
        switch (view)
        {
            case EditorLayout::View::oscillators: return "oscillators";
            case EditorLayout::View::volumeEnvelope: return "volume envelope";
            case EditorLayout::View::pitchEnvelope: return "pitch envelope";
            // Effects breaks out to the shared return, so every path returns a name, including a
            // value outside the listed views.
            case EditorLayout::View::effects: break;
        }

        return "effects";
    }

    void showView (ZyrvaneAudioProcessorEditor& editor, EditorLayout::View view)
    {
        switch (view)
        {
            case EditorLayout::View::oscillators: editor.selectPage (EditorLayout::oscillatorPage); break;
            // Both envelope views share envelopePage and differ only in which envelope is chosen
            // first.
            case EditorLayout::View::volumeEnvelope:
                editor.showVolumeEnvelopePage();
                editor.selectPage (EditorLayout::envelopePage);
                break;
            case EditorLayout::View::pitchEnvelope:
                editor.showPitchEnvelopePage();
                editor.selectPage (EditorLayout::envelopePage);
                break;
            case EditorLayout::View::effects: editor.selectPage (EditorLayout::effectsPage); break;
        }
    }

    std::vector<int> litWaveformButtons (const ZyrvaneAudioProcessorEditor& editor)
    {
        std::vector<int> lit;

        // Checks three oscillators with three waveforms each, nine buttons in all, in order of
        // oscillator and then waveform.
        for (int osc = 1; osc <= 3; ++osc)
            for (int wave = 0; wave < 3; ++wave)
                if (const int index = ZyrvaneAudioProcessorEditor::waveformButtonIndex (osc, wave); editor.getButton (index).getToggleState())
                    lit.push_back (index);

        return lit;
    }

    //==============================================================================
    HostNotificationRecorder::HostNotificationRecorder (juce::AudioProcessor& p) : processor (p)
    {
        // Must be matched by the removal in the destructor so that the processor is not left
        // holding a listener that no longer exists.
        processor.addListener (this);
    }

    HostNotificationRecorder::~HostNotificationRecorder()
    {
        processor.removeListener (this);
    }

    void HostNotificationRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
    {
        // Each change is recorded as a pair of parameter index and value, and duplicates are kept.
        changes.emplace_back (parameterIndex, newValue);
    }
}
