#pragma once

#include "PluginInfo.h"
#include "TimedMidiEvent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

namespace zyrvane::host
{
    // One VST3 plug-in instance loaded from disk the way a DAW loads it:
    // through the module's factory and the plug-in's VST3 interfaces, by
    // JUCE's hosting code. Use it on one thread; it makes that thread the
    // message thread. The exceptions are render, which may run on another
    // thread (as a DAW's audio thread) while the message thread opens and
    // closes the editor or saves and restores the state, and
    // setParameterNormalised and setParameterText, which may be called from
    // a third thread (as a DAW's automation): the hosting code takes
    // parameter values from any thread and hands them on with the next
    // block and on the message thread.
    class HostedPlugin
    {
    public:
        HostedPlugin();
        ~HostedPlugin();

        // Loads the first plug-in class of a ".vst3" bundle (or of its binary).
        // On failure returns false and says why in `error`.
        bool load (const juce::File& bundle, juce::String& error);
        bool isLoaded() const noexcept { return instance != nullptr; }

        //==============================================================================
        PluginIdentity getIdentity() const;
        std::vector<juce::String> getProgramNames() const;

        std::vector<AudioBusInfo> getAudioBuses (bool isInput) const;
        std::vector<EventBusInfo> getEventBuses (bool isInput) const;

        // Whether the plug-in takes these channel sets on its first input and
        // output buses (empty list: no bus). Asked through the plug-in's own
        // VST3 interface; the current layout stays in place.
        bool isLayoutAccepted (const std::vector<juce::AudioChannelSet>& inputs,
                               const std::vector<juce::AudioChannelSet>& outputs);

        //==============================================================================
        // Every parameter the plug-in shows, in the host's order.
        std::vector<ParameterInfo> getParameters() const;

        // A parameter found by the plug-in's string ID (see vstParameterIdFor).
        std::optional<ParameterInfo> findParameter (const juce::String& stringId) const;

        // The VST3 parameter number that JUCE's VST3 client gives the parameter
        // with this string ID: a 31-bit hash of the ID's characters, so a saved
        // project or automation lane keeps finding it.
        static juce::uint32 vstParameterIdFor (const juce::String& stringId);

        // Sets a parameter by string ID, as a normalised value (0 to 1) or as
        // the plug-in's text for a plain value ("0.75", "SAW", "Off"...), the
        // way a DAW's automation does: through the edit controller, and to
        // the processor with the next rendered block at the latest. Returns
        // false for an unknown ID.
        bool setParameterNormalised (const juce::String& stringId, float normalisedValue);
        bool setParameterText (const juce::String& stringId, const juce::String& plainValueText);

        //==============================================================================
        // Activates processing. Must come before render.
        void prepare (double sampleRate, int maximumBlockSize);
        bool isPrepared() const noexcept { return prepared; }
        double getSampleRate() const noexcept { return sampleRate; }
        int getBlockSize() const noexcept { return blockSize; }

        // Renders numSamples samples in blocks of the prepared size, handing
        // each event to the block that holds its sample position (relative to
        // the start of this call). Events outside the render are dropped.
        // With numSamples 0 one empty block still delivers the events and any
        // pending parameter changes. The plug-in keeps its state between
        // calls, so a longer piece can be rendered in parts.
        juce::AudioBuffer<float> render (const MidiEventList& events, juce::int64 numSamples);

        // Deactivates processing.
        void release();

        //==============================================================================
        // The bytes the plug-in's IComponent writes to and reads from a
        // project: its own state plus whatever its framework adds. setState
        // also brings the edit controller's parameter values in line, as a
        // DAW does when it opens a project; it returns false only when no
        // plug-in is loaded (the VST3 call reports nothing more useful).
        juce::MemoryBlock getState();
        bool setState (const juce::MemoryBlock& state);

        //==============================================================================
        // Opens the plug-in's editor as a DAW does: JUCE's hosting asks the
        // plug-in for its view (IPlugView) and wraps it in an editor
        // component, which goes into a window of its own on the desktop with
        // its top left corner at `position`. Showing the window attaches the
        // view to that native window, and the plug-in puts its own window in
        // it. Returns the host's editor component, or null when the plug-in
        // has none; an editor already open is returned as it is.
        juce::AudioProcessorEditor* openEditor (juce::Point<int> position = {});

        // Closes the view (the plug-in destroys its editor) and its window.
        // Unloading, and destroying this host, close an open editor first:
        // a plug-in's editor must go before its processor.
        void closeEditor();

        juce::AudioProcessorEditor* getEditor() const noexcept;

        // The JUCE-side instance, for callers that need more.
        juce::AudioPluginInstance* getInstance() noexcept { return instance.get(); }

    private:
        class EditorWindow;

        juce::AudioPluginInstance::HostedParameter* findHostedParameter (const juce::String& stringId) const;
        ParameterInfo describe (int index, juce::AudioPluginInstance::HostedParameter&) const;
        void unload();

        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        juce::VST3PluginFormat format;
        PluginIdentity identity;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<EditorWindow> editorWindow;

        bool prepared = false;
        double sampleRate = 0.0;
        int blockSize = 0;

        JUCE_DECLARE_NON_COPYABLE (HostedPlugin)
    };
}
