#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <iostream>

// How the command-line tools answer a request for help and a command line
// they cannot use, so that all of them answer alike.
namespace zyrvane::command_line
{
    // --help or -h anywhere on the line: the tool shows its usage and does
    // nothing else, whatever else the line holds.
    inline bool asksForHelp (const juce::StringArray& args)
    {
        return std::any_of (args.begin(), args.end(), [] (const juce::String& arg) { return arg == "--help" || arg == "-h"; });
    }

    // Says on standard error what is wrong and where the usage is, and gives
    // the exit status of a usage error.
    inline int usageError (const char* program, const juce::String& message)
    {
        std::cerr << program << ": " << message << "\n(" << program << " --help shows the usage)" << std::endl;
        return 2;
    }
}
