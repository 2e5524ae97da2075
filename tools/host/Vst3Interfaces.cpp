/*
 * Reads from a VST3 plug-in what the JUCE instance does not expose, using the SDK interfaces
 * directly. Two queries open the module binary on their own through BorrowedFactory and read the
 * factory and class descriptions. The others reach the loaded instance's IComponent through JUCE's
 * extensions visitor to read program names and event buses, or to probe a bus layout. The probe
 * changes the plug-in's bus arrangements and sets the earlier ones back before returning.
 */
#include <juce_core/system/juce_CompilerWarnings.h>
#include <juce_core/system/juce_TargetPlatform.h>

// The SDK's interface declarations only; their implementations are compiled
// into the hosting module.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include "Vst3Interfaces.h"

#include <cstring>

// The cache comes first: the common VST3 code uses it without including it,
// so the formatter must not sort these two.
// clang-format off
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wunused-function")
#include <juce_audio_processors/utilities/juce_FlagCache.h>
#include <juce_audio_processors/format_types/juce_VST3Common.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
// clang-format on

namespace zyrvane::host::vst3
{
    using namespace Steinberg;

    namespace
    {
        // VST3 text is in 16-bit characters, read as UTF-16 up to the first zero.
        juce::String fromUtf16 (const Vst::TChar* text)
        {
            return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
        }

        // strnlen stops at maxLength, so a field filled to its end without a zero is read to its
        // size and no further. The bytes are decoded as UTF-8.
        juce::String fromAscii (const char8* text, size_t maxLength)
        {
            // The fields are fixed-size arrays, terminated early by a zero.
            return juce::String::fromUTF8 (text, static_cast<int> (strnlen (text, maxLength)));
        }

        // Holds the module's factory for the duration of a query.
        class BorrowedFactory
        {
        public:
            // Opens its own handle to the binary; if the library does not open or lacks the
            // GetPluginFactory export, the factory stays null and get() reports that.
            explicit BorrowedFactory (const juce::File& binary)
            {
                if (! library.open (binary.getFullPathName()))
                    return;

                using GetFactoryProc = IPluginFactory*(PLUGIN_API*) ();

                if (auto* getFactory = reinterpret_cast<GetFactoryProc> (library.getFunction ("GetPluginFactory")))
                    factory = getFactory();  // arrives with a reference that we own
            }

            // The body runs before the library member is destroyed and closed, so release() still
            // calls into loaded code.
            ~BorrowedFactory()
            {
                if (factory != nullptr)
                    factory->release();
            }

            IPluginFactory* get() const noexcept { return factory; }

        private:
            juce::DynamicLibrary library;
            IPluginFactory* factory = nullptr;

            // Not copyable, so the one owned reference is released exactly once.
            JUCE_DECLARE_NON_COPYABLE (BorrowedFactory)
        };

        // Only a VST3 instance calls visitVST3Client, so for any other instance the result stays
        // null and the callers below return empty or false.
        Vst::IComponent* componentOf (const juce::AudioPluginInstance& instance)
        {
            struct Visitor : juce::ExtensionsVisitor
            {
                void visitVST3Client (const VST3Client& client) override
                {
                    component = static_cast<Vst::IComponent*> (client.getIComponentPtr());
                }

                Vst::IComponent* component = nullptr;
            };

            Visitor visitor;
            instance.getExtensions (visitor);
            return visitor.component;
        }

        // A disabled set becomes the empty arrangement with no speakers, and any other set goes
        // through JUCE's own mapping.
        Vst::SpeakerArrangement arrangementFor (const juce::AudioChannelSet& set)
        {
            return set.isDisabled() ? Vst::SpeakerArrangement {} : juce::getVst3SpeakerArrangement (set);
        }
    }

    std::optional<FactoryInfo> readFactoryInfo (const juce::File& binary)
    {
        BorrowedFactory factory (binary);

        if (factory.get() == nullptr)
            return std::nullopt;

        // Zero-initialised, so fields the factory leaves untouched read as empty text.
        PFactoryInfo info {};

        if (factory.get()->getFactoryInfo (&info) != kResultOk)
            return std::nullopt;

        return FactoryInfo { fromAscii (info.vendor, sizeof (info.vendor)),
                             fromAscii (info.url, sizeof (info.url)),
                             fromAscii (info.email, sizeof (info.email)),
                             static_cast<int> (info.flags) };
    }

    std::optional<ClassInfo> readAudioModuleClass (const juce::File& binary, const juce::String& className)
    {
        BorrowedFactory factory (binary);

        if (factory.get() == nullptr)
            return std::nullopt;

        // Class details that include version and SDK version need IPluginFactory2, so a factory
        // without it gives nothing.
        FUnknownPtr<IPluginFactory2> factory2 (factory.get());

        if (factory2 == nullptr)
            return std::nullopt;

        for (int32 i = 0; i < factory2->countClasses(); ++i)
        {
            PClassInfo2 info {};

            if (factory2->getClassInfo2 (i, &info) != kResultOk)
                continue;

            // Only the audio-processor class whose name matches exactly is taken, and the first
            // match wins. Classes whose info cannot be read are skipped.
            if (fromAscii (info.category, sizeof (info.category)) != kVstAudioEffectClass
                || fromAscii (info.name, sizeof (info.name)) != className)
                continue;

            ClassInfo result;
            result.name = fromAscii (info.name, sizeof (info.name));
            result.vendor = fromAscii (info.vendor, sizeof (info.vendor));
            result.version = fromAscii (info.version, sizeof (info.version));
            result.subCategories = fromAscii (info.subCategories, sizeof (info.subCategories));
            result.sdkVersion = fromAscii (info.sdkVersion, sizeof (info.sdkVersion));
            result.classFlags = info.classFlags;
            result.cardinality = info.cardinality;
            return result;
        }

        return std::nullopt;
    }

    std::vector<juce::String> readProgramNames (const juce::AudioPluginInstance& instance)
    {
        std::vector<juce::String> names;
        // Program names come from IUnitInfo on the component, so a plug-in without that interface
        // has no programs here.
        FUnknownPtr<Vst::IUnitInfo> units (componentOf (instance));

        if (units == nullptr)
            return names;

        for (int32 list = 0; list < units->getProgramListCount(); ++list)
        {
            Vst::ProgramListInfo info {};

            if (units->getProgramListInfo (list, info) != kResultOk)
                continue;

            for (int32 program = 0; program < info.programCount; ++program)
            {
                Vst::String128 name {};

                // A failed read adds an empty name, so positions still follow the program numbers,
                // with the lists flattened in order.
                if (units->getProgramName (info.id, program, name) == kResultOk)
                    names.push_back (fromUtf16 (name));
                else
                    names.emplace_back();
            }
        }

        return names;
    }

    std::vector<EventBusInfo> readEventBuses (const juce::AudioPluginInstance& instance, bool isInput)
    {
        std::vector<EventBusInfo> buses;
        auto* component = componentOf (instance);

        if (component == nullptr)
            return buses;

        const auto direction = isInput ? Vst::kInput : Vst::kOutput;

        for (int32 i = 0; i < component->getBusCount (Vst::kEvent, direction); ++i)
        {
            Vst::BusInfo info {};

            // Buses whose info cannot be read are left out.
            if (component->getBusInfo (Vst::kEvent, direction, i, info) == kResultOk)
                buses.push_back ({ fromUtf16 (info.name), static_cast<int> (info.channelCount) });
        }

        return buses;
    }

    // Tests whether the plug-in would take the given audio layouts, one channel set per bus,
    // without leaving them in place. It saves the current arrangements, tries the requested ones,
    // checks both the answer and what the plug-in then reports, and restores the saved ones.
    bool isLayoutAccepted (const juce::AudioPluginInstance& instance,
                           const std::vector<juce::AudioChannelSet>& inputs,
                           const std::vector<juce::AudioChannelSet>& outputs)
    {
        auto* component = componentOf (instance);

        if (component == nullptr)
            return false;

        FUnknownPtr<Vst::IAudioProcessor> processor (component);

        if (processor == nullptr)
            return false;

        const int32 numInputBuses = component->getBusCount (Vst::kAudio, Vst::kInput);
        const int32 numOutputBuses = component->getBusCount (Vst::kAudio, Vst::kOutput);

        auto readArrangements = [&] (Vst::BusDirection direction, int32 count) {
            std::vector<Vst::SpeakerArrangement> result;

            for (int32 i = 0; i < count; ++i)
            {
                Vst::SpeakerArrangement arrangement {};
                // The result of the read is not checked, so a failed read leaves the arrangement
                // empty.
                processor->getBusArrangement (direction, i, arrangement);
                result.push_back (arrangement);
            }

            return result;
        };

        auto toArrangements = [] (const std::vector<juce::AudioChannelSet>& sets) {
            std::vector<Vst::SpeakerArrangement> result;

            for (const auto& set : sets)
                result.push_back (arrangementFor (set));

            return result;
        };

        auto apply = [&] (std::vector<Vst::SpeakerArrangement> ins, std::vector<Vst::SpeakerArrangement> outs) {
            // Some plug-ins crash on a null array, even with a count of 0.
            Vst::SpeakerArrangement none {};
            return processor->setBusArrangements (ins.empty() ? &none : ins.data(), static_cast<int32> (ins.size()),
                                                  outs.empty() ? &none : outs.data(), static_cast<int32> (outs.size()));
        };

        const auto previousInputs = readArrangements (Vst::kInput, numInputBuses);
        const auto previousOutputs = readArrangements (Vst::kOutput, numOutputBuses);

        const auto requestedInputs = toArrangements (inputs);
        const auto requestedOutputs = toArrangements (outputs);

        // Only kResultTrue counts as a yes.
        bool accepted = apply (requestedInputs, requestedOutputs) == kResultTrue;

        // The answer alone is not enough: read back what the plug-in now
        // reports. A bus it does not have can only be asked to stay empty.
        auto matches = [&] (Vst::BusDirection direction, int32 busCount, const std::vector<Vst::SpeakerArrangement>& requested) {
            const auto actual = readArrangements (direction, busCount);

            for (size_t i = 0; i < requested.size(); ++i)
            {
                // With one output bus and a request of {stereo, disabled}, bus 0 must now report
                // stereo and the second entry must be empty. Asking stereo of the missing second
                // bus refuses, and buses beyond the request are not checked.
                if (static_cast<int32> (i) >= busCount)
                {
                    if (requested[i] != Vst::SpeakerArrangement {})
                        return false;
                }
                else if (actual[i] != requested[i])
                {
                    return false;
                }
            }

            return true;
        };

        accepted = accepted
                && matches (Vst::kInput, numInputBuses, requestedInputs)
                && matches (Vst::kOutput, numOutputBuses, requestedOutputs);

        // Restores the arrangements read before the attempt whether or not it was accepted; the
        // result of the restore is not checked.
        apply (previousInputs, previousOutputs);
        return accepted;
    }
}
