#pragma once

#include <juce_graphics/juce_graphics.h>

// Shows the pictures as the editor will: each page stretched to the 1000 by 750
// window, with the prepared knob picture drawn over every knob at its size and
// default position, the lit buttons' glow and the two painted captions.
namespace artwork::preview
{
// The editor's preparation of the knob picture: crop, mask, darken, rescale.
juce::Image prepareKnob (const juce::Image& picture, int size);

struct PageView
{
    int page; // 0 oscillator, 1 volume envelope, 2 pitch envelope, 3 effects
    juce::Image picture;
};

juce::Image composite (const PageView& view, const juce::Image& knobPicture);
} // namespace artwork::preview
