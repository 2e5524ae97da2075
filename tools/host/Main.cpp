// zyrvane-host: loads a VST3 plug-in from disk as a DAW does, shows what a
// DAW sees, and renders notes through it into a WAV file.

#include "CommandLine.h"
#include "HostedPlugin.h"
#include "NoteList.h"
#include "RenderOptions.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace zyrvane::host;

namespace
{
    // The help text that main prints for any help request; the options and defaults it lists are
    // the ones readRenderOptions and RenderOptions use.
    constexpr const char* usage = R"(zyrvane-host: a small command-line VST3 host.

Usage:
  zyrvane-host info <bundle.vst3>
      Prints what a DAW sees: name, vendor, category, version, SDK version,
      programs, audio and MIDI buses, and every parameter in the host's order
      with its index, VST3 ID, name, default value (normalised) and the
      plug-in's text for the default.

  zyrvane-host render <bundle.vst3> --out <file.wav> [options]
      Plays notes through the plug-in and writes a stereo 32-bit float WAV.
      --rate <Hz>            sample rate (default 48000)
      --block <samples>      block size (default 512)
      --seconds <s>          length of the render (default: the last event
                             plus 2 seconds)
      --set <id>=<value>     sets a parameter by its string ID to a plain
                             value, written as the plug-in writes it
                             ("0.75", "SAW", ...). May be repeated; applied
                             in order, after --load-state.
      --notes "<start>:<note>:<length>[,...]"
                             notes to play: start and length in seconds, note
                             a MIDI note number (60 = middle C)
      --midi <file.mid>      plays a standard MIDI file (with --notes, both)
      --load-state <file>    restores the plug-in's state from a file
      --save-state <file>    saves the plug-in's state after the render

  zyrvane-host --help
      Shows this text (so does --help or -h after any command).

Exit status: 0 on success, 1 when something fails, 2 for a usage error.
)";

    // Passes a usage problem to the shared command-line helper under this tool's name, and its
    // return value becomes main's exit status.
    int usageError (const juce::String& message)
    {
        return zyrvane::command_line::usageError ("zyrvane-host", message);
    }

    // Reports a failure of a file or of the plug-in on standard error, prefixed with the tool's
    // name, and gives exit status 1.
    int failure (const juce::String& message)
    {
        std::cerr << "zyrvane-host: " << message << std::endl;
        return 1;
    }

    // Resolves a path from the command line against the current working directory; getChildFile
    // keeps an absolute path as it is, so both "out.wav" and a full path work.
    juce::File fileArgument (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // Builds JUCE's description of the channel set, then the abbreviated name of each speaker in
    // channel order inside parentheses.
    juce::String describeLayout (const juce::AudioChannelSet& set)
    {
        juce::StringArray speakers;

        for (auto type : set.getChannelTypes())
            speakers.add (juce::AudioChannelSet::getAbbreviatedChannelTypeName (type));

        return set.getDescription() + " (" + speakers.joinIntoString (" ") + ")";
    }

    // On failure prints the loader's own error text, so callers only need to return a failing
    // status.
    bool loadPlugin (HostedPlugin& plugin, const juce::String& path)
    {
        juce::String error;

        if (plugin.load (fileArgument (path), error))
            return true;

        std::cerr << "zyrvane-host: " << error << std::endl;
        return false;
    }

    // Handles "info" with the arguments that follow the command word, which must be exactly one
    // bundle path. It loads the plug-in and prints, in this order, its identity, programs, audio
    // buses, MIDI buses and parameter table.
    int runInfo (const juce::StringArray& args)
    {
        if (args.size() != 1)
            return usageError ("info takes exactly one bundle path");

        HostedPlugin plugin;

        if (! loadPlugin (plugin, args[0]))
            return 1;

        const auto identity = plugin.getIdentity();
        std::cout << "Name:          " << identity.name << "\n"
                  << "Vendor:        " << identity.vendor << "\n"
                  << "Vendor URL:    " << identity.vendorUrl << "\n"
                  << "Vendor e-mail: " << identity.vendorEmail << "\n"
                  << "Category:      " << identity.category << "\n"
                  << "Version:       " << identity.version << "\n"
                  << "SDK version:   " << identity.sdkVersion << "\n"
                  << "Instrument:    " << (identity.isInstrument ? "yes" : "no") << "\n";

        const auto programs = plugin.getProgramNames();
        std::cout << "Programs:      " << programs.size() << "\n";

        for (size_t i = 0; i < programs.size(); ++i)
            std::cout << "  " << i << ": \"" << programs[i] << "\"\n";

        // The loop runs for inputs first and then outputs, which fixes the order of the listing.
        for (const bool isInput : { true, false })
        {
            const auto audio = plugin.getAudioBuses (isInput);
            std::cout << (isInput ? "Audio inputs:  " : "Audio outputs: ") << audio.size() << "\n";

            for (size_t i = 0; i < audio.size(); ++i)
                std::cout << "  " << i << ": \"" << audio[i].name << "\" " << describeLayout (audio[i].layout)
                          << (audio[i].enabledByDefault ? ", active by default" : ", inactive by default") << "\n";
        }

        for (const bool isInput : { true, false })
        {
            const auto events = plugin.getEventBuses (isInput);
            std::cout << (isInput ? "MIDI inputs:   " : "MIDI outputs:  ") << events.size() << "\n";

            for (size_t i = 0; i < events.size(); ++i)
                std::cout << "  " << i << ": \"" << events[i].name << "\", " << events[i].numChannels << " channels\n";
        }

        const auto parameters = plugin.getParameters();
        std::cout << "Parameters:    " << parameters.size() << "\n"
                  << "  index  VST3 ID     name                  default   default text\n";

        // One row per parameter, padded to line up under the header. The index is right-aligned in
        // 5 columns, the ID and name are left-aligned in 10 and 20, and the normalised default has
        // 6 decimals. The default text follows, with the unit label when there is one.
        for (const auto& p : parameters)
            std::cout << "  " << juce::String (p.index).paddedLeft (' ', 5)
                      << "  " << juce::String (p.vstId).paddedRight (' ', 10)
                      << "  " << p.name.paddedRight (' ', 20)
                      << "  " << juce::String (p.defaultValue, 6)
                      << "  " << p.defaultText << (p.label.isNotEmpty() ? " " + p.label : juce::String())
                      << "\n";

        return 0;
    }

    // Plays what the options ask for and writes the WAV file. The options
    // have been read; what can still fail is the files and the plug-in.
    int render (const RenderOptions& options)
    {
        juce::String error;
        // Starts from the --notes events, which are already timed at options.rate; MIDI file
        // events are appended after them and are not re-sorted here.
        auto events = options.notes;

        if (options.midi.isNotEmpty())
        {
            // The file is timed at the same rate as the notes, so both share one sample timeline.
            auto fromFile = readMidiFile (fileArgument (options.midi), options.rate, error);

            if (! fromFile)
                return failure (error);

            events.insert (events.end(), fromFile->begin(), fromFile->end());
        }

        HostedPlugin plugin;

        if (! loadPlugin (plugin, options.bundle))
            return 1;

        // The state is restored before the --set values, so a value given on the command line
        // overrides the one in the state file.
        if (options.loadState.isNotEmpty())
        {
            juce::MemoryBlock state;

            if (! fileArgument (options.loadState).loadFileAsData (state))
                return failure ("Cannot read state file " + options.loadState);

            plugin.setState (state);
        }

        // Settings apply in command-line order, and the first unknown ID stops the run before
        // anything is rendered.
        for (const auto& setting : options.settings)
            if (! plugin.setParameterText (setting.id, setting.value))
                return failure ("The plug-in has no parameter with ID \"" + setting.id + "\"");

        // A positive --seconds wins; the default of -1 falls through to the last event plus two
        // seconds. At 48000 Hz with the last note-off at 1.5 s (72000 samples), the render is
        // 72000 + 96000 = 168000 samples. With no events it is just the two seconds.
        const auto length = options.seconds > 0.0
                              ? static_cast<juce::int64> (std::llround (options.seconds * options.rate))
                              : lastEventPosition (events) + static_cast<juce::int64> (std::llround (2.0 * options.rate));

        plugin.prepare (options.rate, options.block);
        const auto audio = plugin.render (events, length);
        plugin.release();

        const auto outFile = fileArgument (options.out);

        if (! writeStereoFloatWav (outFile, audio, options.rate, error))
            return failure (error);

        // The state is saved only when the WAV was written, and it is read after the render and
        // release.
        if (options.saveState.isNotEmpty())
        {
            const auto state = plugin.getState();

            if (! fileArgument (options.saveState).replaceWithData (state.getData(), state.getSize()))
                return failure ("Cannot write state file " + options.saveState);
        }

        // On success only the full path of the written WAV goes to standard output.
        std::cout << outFile.getFullPathName() << std::endl;
        return 0;
    }

    // Problems with the options are usage errors, while anything render reports is a plain
    // failure.
    int runRender (const juce::StringArray& args)
    {
        juce::String error;
        const auto options = readRenderOptions (args, error);

        if (! options)
            return usageError (error);

        return render (*options);
    }
}

int main (int argc, char* argv[])
{
    // Collects the arguments without the program name, decoding each as UTF-8.
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.isEmpty())
        return usageError ("no command given");

    // A request for help anywhere on the line, "render ... --help" too,
    // shows the usage and does nothing else.
    if (args[0] == "help" || zyrvane::command_line::asksForHelp (args))
    {
        std::cout << usage;
        return 0;
    }

    // The command word is removed, so runInfo and runRender see only their own arguments. For
    // example, "info X.vst3" reaches runInfo as the single argument "X.vst3".
    const auto command = args[0];
    args.remove (0);

    if (command == "info")
        return runInfo (args);

    if (command == "render")
        return runRender (args);

    // Anything other than info or render, including a misspelled command, is a usage error.
    return usageError ("unknown command \"" + command + "\"");
}
