#pragma once

#include "TimedMidiEvent.h"

#include <optional>
#include <vector>

namespace zyrvane::host
{
    // One --set: a parameter's string ID and its plain value as text.
    struct ParameterSetting
    {
        juce::String id;
        juce::String value;
    };

    // What `zyrvane-host render` was asked to do. Paths are kept as given;
    // the caller resolves them against the working directory.
    struct RenderOptions
    {
        juce::String bundle;
        juce::String out;
        juce::String midi;       // a standard MIDI file to play, or empty
        juce::String loadState;  // restored before the settings, or empty
        juce::String saveState;  // written after the render, or empty
        double rate = 48000.0;
        int block = 512;
        double seconds = -1.0;                   // -1: up to the last event plus 2 seconds
        MidiEventList notes;                     // from --notes, timed at `rate`
        std::vector<ParameterSetting> settings;  // in the order given
    };

    // Reads the arguments that follow `render`. Returns nothing and sets
    // `error` to the reason when they cannot be used; each refusal names the
    // argument at fault. Reads no file: a missing bundle, MIDI or state file
    // shows only when the render runs.
    std::optional<RenderOptions> readRenderOptions (const juce::StringArray& args, juce::String& error);
}
