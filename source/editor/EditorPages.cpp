// Page state, the layout pass and painting of the editor.

#include "ZyrvaneAudioProcessorEditor.h"

#include "EditorLayout.h"

const juce::Image& ZyrvaneAudioProcessorEditor::getCurrentPageImage() const noexcept
{
    // viewFor turns the page number and the envelope flag into one of four views. The effects case
    // breaks out to the shared return after the switch, so that return covers effects and also any
    // value the switch does not list.
    switch (EditorLayout::viewFor (currentPage, pitchEnvelopeShown))
    {
        case EditorLayout::View::oscillators: return oscillatorPageImage;
        case EditorLayout::View::volumeEnvelope: return volumeEnvelopePageImage;
        case EditorLayout::View::pitchEnvelope: return pitchEnvelopePageImage;
        case EditorLayout::View::effects: break;
    }

    return effectsPageImage;
}

void ZyrvaneAudioProcessorEditor::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    // Every control is hidden first, and then only those placed in the current view are shown
    // again. Without this, a control from the previous page would stay visible over the new page
    // picture.
    for (auto& knob : knobs)
        knob->setVisible (false);

    for (auto& button : buttons)
        button->setVisible (false);

    for (const auto& placement : EditorLayout::placementsFor (EditorLayout::viewFor (currentPage, pitchEnvelopeShown)))
    {
        // Each placement names a list and an index into it, so the same index can mean a knob or a
        // button depending on placement.list.
        juce::Component& control = placement.list == EditorLayout::ControlList::knobs
                                     ? static_cast<juce::Component&> (getKnob (placement.index))
                                     : static_cast<juce::Component&> (getButton (placement.index));

        // Bounds are scaled to the editor's current width and height on every pass, so they are
        // recomputed for each layout.
        control.setBounds (EditorLayout::scaleToEditor (placement, width, height));
        control.setVisible (true);
    }
}

void ZyrvaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& picture = getCurrentPageImage();

    // A picture that failed to decode leaves the page black behind its controls.
    g.fillAll (juce::Colour (0xff000000));

    // stretchToFit fills the whole editor and ignores the picture's aspect ratio.
    if (picture.isValid())
        g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colour (0xb8d0b48a));
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawFittedText ("CREATOR: Ombrel",
                      EditorLayout::creatorLineBounds (getWidth(), getHeight()),
                      juce::Justification::centredRight, 1, 0.0f);
}

//==============================================================================
void ZyrvaneAudioProcessorEditor::selectPage (int page)
{
    // The state is set before resized() so the layout pass reads the new page; repaint() then
    // swaps the page picture.
    currentPage = page;
    resized();
    repaint();
}

void ZyrvaneAudioProcessorEditor::showVolumeEnvelopePage()
{
    // This flag matters only through viewFor, together with currentPage.
    pitchEnvelopeShown = false;
    resized();
    repaint();
}

void ZyrvaneAudioProcessorEditor::showPitchEnvelopePage()
{
    pitchEnvelopeShown = true;
    resized();
    repaint();
}
