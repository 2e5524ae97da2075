/*
 * Turns the arguments after "render" into RenderOptions in one pass and refuses with a message at
 * the first problem. Options come as name and value pairs, and the bundle is the only bare
 * argument. The --set texts and --notes text are kept as text during the pass and converted
 * afterwards. The notes go last because they need the final sample rate.
 */
#include "RenderOptions.h"

#include "NoteList.h"

#include <cmath>

namespace zyrvane::host
{
    namespace
    {
        // Digits, a point and an exponent only: no sign, and none of the
        // words ("inf", "nan") that the text conversion would also take. An
        // exponent can still overflow ("1e999"), so the value must be finite
        // too: an infinite rate or length would make no sample count.
        bool parsePositive (const juce::String& text, double& value)
        {
            // "48000" and "2e3" pass, while "0", "-1" and " 5" are refused, the last because of
            // its blank.
            if (text.isEmpty() || ! text.containsOnly ("0123456789.eE+"))
                return false;

            value = text.getDoubleValue();
            return std::isfinite (value) && value > 0.0;
        }

        // Splits at the first "=", so "mode=a=b" gives ID "mode" and value "a=b". Text with no "="
        // or nothing before it is refused, but an empty value is kept.
        std::optional<ParameterSetting> splitSetting (const juce::String& text)
        {
            const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();

            if (! text.containsChar ('=') || id.isEmpty())
                return std::nullopt;

            return ParameterSetting { id, text.fromFirstOccurrenceOf ("=", false, false).trim() };
        }
    }

    std::optional<RenderOptions> readRenderOptions (const juce::StringArray& args, juce::String& error)
    {
        RenderOptions options;
        juce::String notes;
        juce::StringArray settings;

        // Returning std::nullopt converts to the empty optional of the function's return type.
        auto refuse = [&error] (const juce::String& reason) {
            error = reason;
            return std::nullopt;
        };

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if (! arg.startsWith ("--"))
            {
                if (options.bundle.isNotEmpty())
                    return refuse ("unexpected argument \"" + arg + "\"");

                options.bundle = arg;
                continue;
            }

            // Every "--" argument takes the next argument as its value, even one starting with
            // "--", so "--out --rate" sets the output to "--rate". The name is checked only after
            // that, so an unknown option at the end reports a missing value.
            if (i + 1 >= args.size())
                return refuse (arg + " needs a value");

            const auto value = args[++i];
            double number = 0.0;

            // A repeated option keeps its last value, except --set, which collects every
            // occurrence.
            if (arg == "--out")
                options.out = value;
            else if (arg == "--notes")
                notes = value;
            else if (arg == "--midi")
                options.midi = value;
            else if (arg == "--load-state")
                options.loadState = value;
            else if (arg == "--save-state")
                options.saveState = value;
            else if (arg == "--set")
                settings.add (value);
            else if (arg == "--rate")
            {
                if (! parsePositive (value, number))
                    return refuse ("--rate needs a positive number");

                options.rate = number;
            }
            else if (arg == "--block")
            {
                // Only whole numbers up to 1 << 20 (1048576) are accepted: "2e3" gives 2000 and
                // "512.5" is refused.
                if (! parsePositive (value, number) || number != std::floor (number) || number > 1 << 20)
                    return refuse ("--block needs a whole number of samples");

                options.block = static_cast<int> (number);
            }
            else if (arg == "--seconds")
            {
                if (! parsePositive (value, number))
                    return refuse ("--seconds needs a positive number");

                options.seconds = number;
            }
            else
            {
                return refuse ("unknown option " + arg);
            }
        }

        if (options.bundle.isEmpty())
            return refuse ("render needs a bundle path");

        if (options.out.isEmpty())
            return refuse ("render needs --out <file.wav>");

        // Settings are split only after the bundle and output checks, so those two errors are
        // reported first.
        for (const auto& text : settings)
        {
            const auto setting = splitSetting (text);

            if (! setting)
                return refuse ("--set needs <id>=<value>, got \"" + text + "\"");

            options.settings.push_back (*setting);
        }

        // The notes are timed in samples, so they are read once the rate is known.
        if (notes.isNotEmpty())
        {
            auto events = parseNoteList (notes, options.rate, error);

            // parseNoteList has already set the error.
            if (! events)
                return std::nullopt;

            options.notes = std::move (*events);
        }

        return options;
    }
}
