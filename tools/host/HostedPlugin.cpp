/*
 * Wraps one JUCE-hosted VST3 instance. load scans the bundle with JUCE's VST3 format, creates its
 * first class and fills the identity from the description and from the module binary. Parameters
 * are found by hashing a string ID and matching the hosting code's numeric parameter IDs. prepare
 * and release track the active state that render needs and that isLayoutAccepted lifts for the
 * length of its query. render cuts a request into blocks of the prepared size and routes sorted
 * events into them. State passes through the hosting code's XML wrapper, and the editor lives in
 * an owned window that is always closed before the instance goes.
 */
#include "HostedPlugin.h"

#include "PluginBundle.h"
#include "Vst3Interfaces.h"

namespace zyrvane::host
{
    namespace
    {
        // Longest text asked of the plug-in for parameter names and value texts.
        constexpr int textLength = 1024;

        // The hosting code's saved state wraps the component's and the edit
        // controller's streams in this XML, base64 encoded.
        constexpr const char* stateTag = "VST3PluginState";
        // getState keeps only this child, so the edit controller's stream in the wrapper is not
        // returned.
        constexpr const char* componentStateTag = "IComponent";
    }

    // A plain top-level window around the host's editor component, sized to
    // it. The editor is deleted before the window leaves the desktop, so the
    // plug-in's view is detached from a native window that still exists.
    class HostedPlugin::EditorWindow : public juce::Component
    {
    public:
        // The window takes ownership of the editor, matches its size at `position`, and gets a
        // native peer before it is shown.
        EditorWindow (std::unique_ptr<juce::AudioProcessorEditor> editorToShow, juce::Point<int> position)
            : editor (std::move (editorToShow))
        {
            setOpaque (true);
            addAndMakeVisible (*editor);
            setBounds (editor->getLocalBounds().withPosition (position));
            addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            setVisible (true);
        }

        ~EditorWindow() override
        {
            editor.reset();
        }

        juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
        }

        // Keeps the window the editor's size when the plug-in resizes its view; other children are
        // ignored.
        void childBoundsChanged (juce::Component* child) override
        {
            if (child == editor.get())
                setSize (editor->getWidth(), editor->getHeight());
        }

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    HostedPlugin::HostedPlugin() = default;

    HostedPlugin::~HostedPlugin()
    {
        unload();
    }

    // Also clears the identity, so after a failed load getIdentity returns default values.
    void HostedPlugin::unload()
    {
        // JUCE's hosting does not close the view when the instance goes, and
        // the plug-in's editor must not outlive its processor.
        closeEditor();

        // releaseResources runs while the instance still exists, before reset destroys it.
        if (instance != nullptr)
            release();

        instance.reset();
        identity = {};
    }

    bool HostedPlugin::load (const juce::File& bundle, juce::String& error)
    {
        // A previous plug-in is unloaded even when this load then fails, leaving nothing loaded.
        unload();
        error.clear();

        if (! bundle.exists())
        {
            error = "No such plug-in: " + bundle.getFullPathName();
            return false;
        }

        // JUCE's format scans the path PluginBundle gives for hosting, while error messages name
        // the bundle as passed in.
        const auto hostingPath = PluginBundle::pathForHosting (bundle).getFullPathName();

        juce::OwnedArray<juce::PluginDescription> classes;
        format.findAllTypesForFile (classes, hostingPath);

        if (classes.isEmpty())
        {
            error = "No VST3 plug-in found in " + bundle.getFullPathName();
            return false;
        }

        const auto& description = *classes.getFirst();
        // These are only creation settings; prepare sets the rate and block size render uses. The
        // hosting code may fill `error` itself.
        instance = format.createInstanceFromDescription (description, 44100.0, 512, error);

        if (instance == nullptr)
        {
            // The generic message is used only when the hosting code gave no reason.
            if (error.isEmpty())
                error = "The plug-in in " + bundle.getFullPathName() + " could not be created";

            return false;
        }

        identity.name = description.name;
        identity.vendor = description.manufacturerName;
        identity.category = description.category;
        identity.version = description.version;
        identity.isInstrument = description.isInstrument;

        const auto binary = PluginBundle::binaryFile (bundle);

        // These binary reads are optional: when one fails its fields keep their defaults and load
        // still succeeds.
        if (auto factory = vst3::readFactoryInfo (binary))
        {
            identity.vendorUrl = factory->url;
            identity.vendorEmail = factory->email;
        }

        if (auto classInfo = vst3::readAudioModuleClass (binary, description.name))
            identity.sdkVersion = classInfo->sdkVersion;

        return true;
    }

    //==============================================================================
    PluginIdentity HostedPlugin::getIdentity() const
    {
        return identity;
    }

    std::vector<juce::String> HostedPlugin::getProgramNames() const
    {
        return instance != nullptr ? vst3::readProgramNames (*instance) : std::vector<juce::String> {};
    }

    std::vector<AudioBusInfo> HostedPlugin::getAudioBuses (bool isInput) const
    {
        std::vector<AudioBusInfo> buses;

        if (instance == nullptr)
            return buses;

        for (int i = 0; i < instance->getBusCount (isInput); ++i)
        {
            const auto* bus = instance->getBus (isInput, i);
            // Each entry takes the bus's name, default layout and default enablement, in bus
            // order.
            buses.push_back ({ bus->getName(), bus->getDefaultLayout(), bus->isEnabledByDefault() });
        }

        return buses;
    }

    std::vector<EventBusInfo> HostedPlugin::getEventBuses (bool isInput) const
    {
        return instance != nullptr ? vst3::readEventBuses (*instance, isInput) : std::vector<EventBusInfo> {};
    }

    bool HostedPlugin::isLayoutAccepted (const std::vector<juce::AudioChannelSet>& inputs,
                                         const std::vector<juce::AudioChannelSet>& outputs)
    {
        if (instance == nullptr)
            return false;

        // A VST3 plug-in takes layout requests only while it is inactive.
        const bool wasPrepared = prepared;

        // The stored rate and block size bring a prepared plug-in back to the same settings; an
        // unprepared one stays inactive.
        if (wasPrepared)
            release();

        const bool accepted = vst3::isLayoutAccepted (*instance, inputs, outputs);

        if (wasPrepared)
            prepare (sampleRate, blockSize);

        return accepted;
    }

    //==============================================================================
    juce::uint32 HostedPlugin::vstParameterIdFor (const juce::String& stringId)
    {
        // JUCE's String::hashCode over the ID's code points, with the top bit
        // cleared because some hosts cannot handle negative parameter IDs.
        juce::uint32 hash = 0;

        // Unsigned arithmetic wraps modulo 2^32. For "ab": 97, then 31 * 97 + 98 = 3105, and
        // masking leaves 3105.
        for (auto p = stringId.getCharPointer(); ! p.isEmpty();)
            hash = 31u * hash + static_cast<juce::uint32> (p.getAndAdvance());

        return hash & 0x7fffffffu;
    }

    ParameterInfo HostedPlugin::describe (int index, juce::AudioPluginInstance::HostedParameter& parameter) const
    {
        ParameterInfo info;
        info.index = index;
        // The hosting code's parameter ID is the VST3 number as decimal text, which
        // findHostedParameter also relies on.
        info.vstId = static_cast<juce::uint32> (parameter.getParameterID().getLargeIntValue());
        info.name = parameter.getName (textLength);
        info.label = parameter.getLabel();
        info.defaultValue = parameter.getDefaultValue();
        info.defaultText = parameter.getText (info.defaultValue, textLength);
        info.currentValue = parameter.getValue();
        info.currentText = parameter.getText (info.currentValue, textLength);
        info.numSteps = parameter.getNumSteps();
        info.isAutomatable = parameter.isAutomatable();
        // The bypass parameter is recognised by pointer identity, not by name or ID.
        info.isBypass = &parameter == instance->getBypassParameter();
        return info;
    }

    std::vector<ParameterInfo> HostedPlugin::getParameters() const
    {
        std::vector<ParameterInfo> result;

        if (instance == nullptr)
            return result;

        const auto& parameters = instance->getParameters();

        // Parameters that are not hosted parameters are skipped, but `i` still counts them, so
        // `index` is the position in getParameters.
        for (int i = 0; i < parameters.size(); ++i)
            if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameters[i]))
                result.push_back (describe (i, *hosted));

        return result;
    }

    juce::AudioPluginInstance::HostedParameter* HostedPlugin::findHostedParameter (const juce::String& stringId) const
    {
        if (instance == nullptr)
            return nullptr;

        // The hash is compared as decimal text, and the first parameter with that ID in host order
        // wins.
        const auto wanted = juce::String (vstParameterIdFor (stringId));

        for (auto* parameter : instance->getParameters())
            if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameter))
                if (hosted->getParameterID() == wanted)
                    return hosted;

        return nullptr;
    }

    std::optional<ParameterInfo> HostedPlugin::findParameter (const juce::String& stringId) const
    {
        if (auto* hosted = findHostedParameter (stringId))
            return describe (hosted->getParameterIndex(), *hosted);

        return std::nullopt;
    }

    bool HostedPlugin::setParameterNormalised (const juce::String& stringId, float normalisedValue)
    {
        auto* parameter = findHostedParameter (stringId);

        if (parameter == nullptr)
            return false;

        // Out-of-range values are clamped; the notifying setter passes the change on to the
        // plug-in and any listeners.
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
        return true;
    }

    bool HostedPlugin::setParameterText (const juce::String& stringId, const juce::String& plainValueText)
    {
        auto* parameter = findHostedParameter (stringId);

        if (parameter == nullptr)
            return false;

        // The plug-in itself turns the text into a normalised value.
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, parameter->getValueForText (plainValueText)));
        return true;
    }

    //==============================================================================
    void HostedPlugin::prepare (double newSampleRate, int maximumBlockSize)
    {
        // In release builds only a missing instance is caught; the rate and block size reach
        // prepareToPlay as given.
        jassert (instance != nullptr && newSampleRate > 0.0 && maximumBlockSize > 0);

        if (instance == nullptr)
            return;

        // Preparing again releases first, so every prepareToPlay follows a releaseResources.
        if (prepared)
            release();

        sampleRate = newSampleRate;
        blockSize = maximumBlockSize;
        instance->prepareToPlay (sampleRate, blockSize);
        prepared = true;
    }

    void HostedPlugin::release()
    {
        if (instance != nullptr && prepared)
            instance->releaseResources();

        prepared = false;
    }

    juce::AudioBuffer<float> HostedPlugin::render (const MidiEventList& events, juce::int64 numSamples)
    {
        jassert (prepared);

        if (instance == nullptr || ! prepared || numSamples < 0)
            return {};

        // One buffer serves as input and output, so it needs the larger channel count; input
        // channels start silent because each block is cleared.
        const int numOutputs = instance->getTotalNumOutputChannels();
        const int numChannels = juce::jmax (instance->getTotalNumInputChannels(), numOutputs);

        juce::AudioBuffer<float> output (numOutputs, static_cast<int> (numSamples));
        output.clear();

        // The stable sort keeps events at the same sample in the order the caller gave them.
        auto sorted = events;
        std::stable_sort (sorted.begin(), sorted.end(), [] (const auto& a, const auto& b) { return a.samplePosition < b.samplePosition; });

        // Allocated at the prepared size; the setSize call below keeps the memory when the last
        // block is shorter.
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;
        size_t next = 0;
        juce::int64 start = 0;

        // A do-while, so a request of 0 samples still runs one empty block.
        do
        {
            // For 1200 samples with a block size of 512 the blocks are 512, 512 and 176 samples
            // long.
            const auto length = static_cast<int> (juce::jmin<juce::int64> (blockSize, numSamples - start));

            block.setSize (numChannels, length, false, false, true);
            block.clear();
            midi.clear();

            // Events with negative positions are passed over and dropped; events at or beyond
            // numSamples are never reached.
            for (; next < sorted.size() && sorted[next].samplePosition < start + length; ++next)
                if (sorted[next].samplePosition >= start)
                    midi.addEvent (sorted[next].message, static_cast<int> (sorted[next].samplePosition - start));

            // An empty render still delivers events at position 0.
            if (length == 0)
                for (; next < sorted.size() && sorted[next].samplePosition == 0; ++next)
                    midi.addEvent (sorted[next].message, 0);

            // Parameter changes queued by the setters reach the processor with this call.
            instance->processBlock (block, midi);

            // Only the output channels are copied, at this block's offset into the result.
            for (int channel = 0; channel < numOutputs; ++channel)
                output.copyFrom (channel, static_cast<int> (start), block, channel, 0, length);

            start += length;
        } while (start < numSamples);

        return output;
    }

    //==============================================================================
    juce::AudioProcessorEditor* HostedPlugin::openEditor (juce::Point<int> position)
    {
        // An open editor is returned as it is; the new position is ignored.
        if (editorWindow != nullptr)
            return editorWindow->getEditor();

        if (instance == nullptr || ! instance->hasEditor())
            return nullptr;

        // The unique pointer owns the editor until the window takes it over.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());

        if (editor == nullptr)
            return nullptr;

        editorWindow = std::make_unique<EditorWindow> (std::move (editor), position);
        return editorWindow->getEditor();
    }

    void HostedPlugin::closeEditor()
    {
        // Deleting the window deletes the editor first; with no window open this does nothing.
        editorWindow.reset();
    }

    juce::AudioProcessorEditor* HostedPlugin::getEditor() const noexcept
    {
        return editorWindow != nullptr ? editorWindow->getEditor() : nullptr;
    }

    //==============================================================================
    juce::MemoryBlock HostedPlugin::getState()
    {
        if (instance == nullptr)
            return {};

        juce::MemoryBlock hostState;
        // The hosting code writes XML holding the component and controller streams; when it fails
        // to parse or lacks the component child, an empty block is returned.
        instance->getStateInformation (hostState);

        juce::MemoryBlock componentState;

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
            if (auto* component = xml->getChildByName (componentStateTag))
                componentState.fromBase64Encoding (component->getAllSubText());

        return componentState;
    }

    bool HostedPlugin::setState (const juce::MemoryBlock& state)
    {
        if (instance == nullptr)
            return false;

        // Handing the bytes over through the hosting code's own format makes
        // it set the component's state and then bring the edit controller and
        // its parameter cache in line, as a DAW reopening a project does.
        juce::XmlElement xml (stateTag);
        // Only the component stream is wrapped, with no controller child, and it is base64 encoded
        // to match what getState decodes.
        xml.createNewChildElement (componentStateTag)->addTextElement (state.toBase64Encoding());

        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (xml, hostState);
        instance->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
        // True whenever an instance exists, whatever the plug-in made of the bytes.
        return true;
    }
}
