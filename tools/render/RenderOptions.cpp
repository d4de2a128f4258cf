/*
 * Turns a command line into one set of render options, or into the message for the first thing it
 * cannot use. A single pass over the arguments fills the options, collects plain arguments as
 * files and notes which options were typed. Checks that need the whole line follow: the number of
 * files, options that depend on each other, and options the chosen mode would ignore. File
 * arguments become paths last. Number texts are read strictly, so a half-readable value is refused
 * and not cut short. The usage text is fixed and built apart from the parser.
 */
#include "RenderOptions.h"

#include <cerrno>
#include <cstdlib>

#include "ArgumentPath.h"

namespace vrex::render
{
    // Reads into a type wider than int and compares with the bounds there, so the cast at the end
    // cannot change the value.
    std::optional<int> wholeNumberIn (const juce::String& text, int lowest, int highest)
    {
        // strtoll would itself accept leading spaces and a sign; the digit test turns away " 5",
        // "+5" and "-1" before it sees them.
        if (text.isEmpty() || ! text.containsOnly ("0123456789"))
            return std::nullopt;

        // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
        // earlier call would refuse a good number.
        errno = 0;
        char* end = nullptr;
        // end will point into this string's buffer, so the string must stay alive until the
        // comparison below.
        const auto utf8 = text.toStdString();
        const auto value = std::strtoll (utf8.c_str(), &end, 10);

        // A number too long for long long is caught by ERANGE, one such as 65537 for a limit of
        // 65536 by the bounds. Base 10 makes "0512" read as 512, not as octal.
        if (errno == ERANGE || end != utf8.c_str() + utf8.size() || value < lowest || value > highest)
            return std::nullopt;

        return static_cast<int> (value);
    }

    namespace
    {
        /** A number written as digits with at most one decimal point, read whole; nothing for anything else. */
        std::optional<double> decimalNumber (const juce::String& text)
        {
            // The first and last point share an index when there is one point, and also when there
            // is none (both -1), so "2", "2." and ".5" pass while "1.2.3" fails. A lone "." has no
            // digit to read. Signs and exponents fail the character test.
            if (text.isEmpty() || ! text.containsOnly ("0123456789.") || text.indexOfChar ('.') != text.lastIndexOfChar ('.')
                || text == ".")
                return std::nullopt;

            return text.getDoubleValue();
        }

        /** An option's name in the place of its value: the value was left out. */
        bool looksLikeAnOption (const juce::String& arg)
        {
            // A single dash is not enough, so a value such as "-take.wav" can still be given to an
            // option.
            return arg.startsWith ("--") || arg == "-h";
        }

        bool takesValue (const juce::String& arg)
        {
            // Keep this list in step with the branches of parseRenderOptions that read args[++i].
            // An option left out would skip the check for a missing value and take the next
            // option, or an empty text at the end of the line, as its value.
            return juce::StringArray { "--rate", "--block", "--param", "--state", "--save-state", "--plugin",
                                       "--screenshot", "--scale", "--view",
                                       "--oversampling" }.contains (arg);
        }

        /**
            Why an option given does nothing in the mode chosen, empty when each does something: a
            setting that would pass silently would make the user believe it took effect. given
            holds the options on the command line.
        */
        juce::String refusalForUnusedOptions (const RenderOptions& options, const juce::StringArray& given, int numFiles)
        {
            // The parser has already refused more than two files, so a row with this limit never
            // refuses on their number and needs no text for them.
            constexpr int bothFiles = 2;
            // Each row is a mode with the reason it gives, the most files it takes and the options
            // it ignores. A mode may have several rows where the reasons differ, as --bench does
            // for its output file and for the switches.
            const struct
            {
                bool chosen;
                const char* mode;
                int mostFiles;
                const char* files;
                juce::StringArray unused;
            } modes[] {
                // The editor shows no stream: a picture is the same at every block size and oversampling factor.
                { options.screenshot != juce::File(), "--screenshot renders no audio", 0, "audio files",
                  { "--bench", "--list-params", "--rate", "--block", "--oversampling", "--no-compensate", "--save-state" } },
                // The switches are plug-in state, not parameters: the listing is the same with or without them.
                { options.listParameters, "--list-params only lists the parameters", 0, "audio files",
                  { "--bench", "--rate", "--block", "--oversampling", "--filter-on", "--delay-on", "--no-compensate", "--save-state" } },
                { options.bench, "--bench writes no audio", 1, "output file", {} },
                { options.bench, "--bench renders the heavy state, which has the filter in the path and the delay on", bothFiles, "",
                  { "--filter-on", "--delay-on" } },
            };

            // Rows are tried in order and the first conflict is the one reported. With "--bench
            // in.wav out.wav --delay-on" the two files exceed the first --bench row's limit of 1,
            // so the message is about the output file and not the delay.
            for (const auto& mode : modes)
            {
                if (! mode.chosen)
                    continue;

                if (numFiles > mode.mostFiles)
                    return juce::String (mode.mode) + ": it takes no " + mode.files;

                // The typed names are searched, not the parsed values, so "--block 512" is refused
                // too, although it equals the default.
                for (const auto& option : mode.unused)
                    if (given.contains (option))
                        return juce::String (mode.mode) + ": it takes no " + option;
            }

            return {};
        }
    }

    std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args, const juce::File& workingFolder, juce::String& error)
    {
        RenderOptions options;
        // Defaults that a later argument may replace. The rate stays 0 here, because what it falls
        // back to depends on the input.
        options.output = workingFolder.getChildFile ("out.wav");
        // juce::File expects an absolute path, so the macro has to hold one.
        options.plugin = juce::File (VREX_VST3_BUNDLE);
        options.block = defaultBlock;
        juce::StringArray positional, given;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            // Values are stepped over by the branches below, so only arguments standing in an
            // option's place are noted.
            if (arg.startsWith ("--"))
                given.add (arg);

            // Tested ahead of the branches, so each args[++i] below has an argument to read. In
            // "--state --bench" the second is taken for an option, and --state is reported as
            // lacking its value.
            if (takesValue (arg) && (i + 1 >= args.size() || looksLikeAnOption (args[i + 1])))
            {
                error = arg + " needs a value";
                return std::nullopt;
            }

            // Help only sets a flag and the pass goes on, so a bad argument elsewhere on the line
            // still ends in an error.
            if (arg == "--help" || arg == "-h")      options.help = true;
            else if (arg == "--bench")               options.bench = true;
            else if (arg == "--list-params")         options.listParameters = true;
            else if (arg == "--no-compensate")       options.compensate = false;
            else if (arg == "--filter-on")           options.switches.filterOn = true;
            else if (arg == "--delay-on")            options.switches.delayOn = true;
            else if (arg == "--state" || arg == "--save-state" || arg == "--plugin" || arg == "--screenshot")
            {
                // The four path options differ only in the field they fill, so they share one
                // reading through this reference.
                auto& path = arg == "--state" ? options.state : arg == "--save-state" ? options.saveState
                           : arg == "--plugin" ? options.plugin : options.screenshot;
                const auto file = fileNamedBy (args[++i], workingFolder, error);

                if (! file)
                    return std::nullopt;

                path = *file;
            }
            else if (arg == "--scale")
            {
                const auto text = args[++i];
                const auto scale = decimalNumber (text);

                // The lower bound also keeps an accepted scale above 0, the value that means none
                // was given; the check after the loop relies on that.
                if (! scale || *scale < smallestScale || *scale > largestScale)
                {
                    error = "--scale must be a number from " + juce::String (smallestScale) + " to " + juce::String (largestScale)
                          + ", got \"" + text + "\"";
                    return std::nullopt;
                }

                options.scale = *scale;
            }
            else if (arg == "--view")
            {
                // The position in this array is the stored view number, so the order matters: play
                // is 0 and engine is 1. Any other text gives -1, and so does "Play", since case
                // counts.
                const auto view = juce::StringArray { "play", "engine" }.indexOf (args[++i]);

                if (view < 0)
                {
                    error = "--view must be play or engine, got \"" + args[i] + "\"";
                    return std::nullopt;
                }

                options.view = view;
            }
            else if (arg == "--oversampling")
                options.switches.oversampling = args[++i];
            else if (arg == "--rate")
            {
                // The lowest rate is above 0, so a rate that was typed cannot be confused with the
                // 0 that means none was.
                const auto rate = wholeNumberIn (args[++i], lowestRate, highestRate);

                if (! rate)
                {
                    error = "--rate must be a whole number of Hz from " + juce::String (lowestRate) + " to "
                          + juce::String (highestRate) + ", got \"" + args[i] + "\"";
                    return std::nullopt;
                }

                options.rate = *rate;
            }
            else if (arg == "--block")
            {
                const auto block = wholeNumberIn (args[++i], 1, largestBlock);

                if (! block)
                {
                    error = "--block must be a whole number of samples from 1 to " + juce::String (largestBlock)
                          + ", got \"" + args[i] + "\"";
                    return std::nullopt;
                }

                options.block = *block;
            }
            else if (arg == "--param")
            {
                const auto assignment = args[++i];
                // The first "=" divides the text, so "Mode=a=b" sets Mode to "a=b". An empty
                // value, as in "Mode=", passes here and is left to the parameter to judge.
                const auto name = assignment.upToFirstOccurrenceOf ("=", false, false).trim();

                // Without an "=" the name above would be the whole text, so its presence is tested
                // separately.
                if (! assignment.containsChar ('=') || name.isEmpty())
                {
                    error = "--param expects NAME=VALUE, got \"" + assignment + "\"";
                    return std::nullopt;
                }

                options.parameters.push_back ({ name, assignment.fromFirstOccurrenceOf ("=", false, false).trim() });
            }
            else if (arg.startsWith ("--"))
            {
                // Has to follow every known option. Only a double dash leads here: an argument
                // such as "-x" is taken as a file name.
                error = "unknown option " + arg;
                return std::nullopt;
            }
            else
                positional.add (arg);
        }

        if (positional.size() > 2)
        {
            error = "too many files: " + positional.joinIntoString (" ");
            return std::nullopt;
        }

        // Runs after the pass, so --scale may come before --screenshot. A scale of 0 and a view of
        // -1 are the marks of options not given.
        if (options.screenshot == juce::File() && (options.scale > 0.0 || options.view >= 0))
        {
            error = "--scale and --view belong to --screenshot";
            return std::nullopt;
        }

        // JUCE ignores case in the extension, so "shot.PNG" is accepted.
        if (options.screenshot != juce::File() && ! options.screenshot.hasFileExtension ("png"))
        {
            error = "--screenshot writes a PNG: the file name must end in .png";
            return std::nullopt;
        }

        // The mode may be named after the options it rules out, as in "--rate 48000
        // --list-params", so this waits for the whole line.
        error = refusalForUnusedOptions (options, given, positional.size());

        if (error.isNotEmpty())
            return std::nullopt;

        // With one file only the input is set and the default output stays; with none the input
        // stays empty too. Coming last, this lets a conflict of options be reported before a
        // problem with a path.
        for (int index = 0; index < positional.size(); ++index)
        {
            const auto file = fileNamedBy (positional[index], workingFolder, error);

            if (! file)
                return std::nullopt;

            (index == 0 ? options.input : options.output) = *file;
        }

        return options;
    }

    // The ranges and defaults are typed into the text and not taken from the constants: a change
    // to a limit, or to the table of options a mode refuses, has to be made here as well.
    juce::String renderUsage()
    {
        return "usage: vrex-render [in] [out.wav] [options]\n"
               "Renders an audio file through the Vrex VST3 plug-in as a host would.\n"
               "\n"
               "  in                    WAV, AIFF, FLAC, Ogg Vorbis or MP3, mono or stereo, a regular file.\n"
               "                        Without it a 10 s stereo test signal (sine sweep and drum bursts)\n"
               "                        is rendered.\n"
               "  out.wav               where the result goes (default out.wav in the working folder): a\n"
               "                        32-bit float WAV, or by its extension a 24-bit .flac or .aif/.aiff.\n"
               "                        Only a regular file is ever replaced, and only after a complete write.\n"
               "  --rate HZ             the stream's rate, a whole number from 8000 to 768000 (default: the\n"
               "                        input's rate, or 48000 for the test signal). With an input file it\n"
               "                        must equal the file's rate: the tool does not resample.\n"
               "  --block SAMPLES       the host block size, a whole number from 1 to 65536 (default 512).\n"
               "  --param NAME=VALUE    sets a parameter, by name or id, from text as the plug-in shows it\n"
               "                        (\"-6 dB\", \"2 kHz\", \"50%\", \"-inf dB\"); a number without a unit is\n"
               "                        in the unit the range starts in. A value outside the range, a\n"
               "                        number between a stepped parameter's steps, or a text the\n"
               "                        parameter does not read whole, is refused. May be repeated;\n"
               "                        each is checked, applied in order, after --state.\n"
               "  --filter-on           puts the filter in the signal path (a new state has it bypassed).\n"
               "  --delay-on            turns the feedback delay on (a new state has it off).\n"
               "  --oversampling N      an oversampling factor the plug-in offers (default: the state's, 1x\n"
               "                        for a new state); any other is refused with the ones it offers.\n"
               "                        These three are applied after --state.\n"
               "  --list-params         prints every parameter's name, id, value (after --state and\n"
               "                        --param), default and range, then stops. It takes no audio\n"
               "                        files, --rate, --block, --oversampling, --filter-on, --delay-on,\n"
               "                        --no-compensate, --save-state or --bench.\n"
               "  --state FILE          restores a plug-in state: the bytes a host saves for the plug-in,\n"
               "                        as --save-state writes them (a regular file, at most 16 MiB).\n"
               "  --save-state FILE     writes the plug-in's state after --state and --param are applied.\n"
               "  --no-compensate       writes the raw host stream: the output starts late by the plug-in's\n"
               "                        latency and has the input's length. By default the latency is\n"
               "                        removed and the plug-in's tail is rendered after the input.\n"
               "  --plugin PATH.vst3    renders through another build of the bundle.\n"
               "  --bench               sets the heavy state (after --state, before --param), writes no\n"
               "                        audio and prints the real-time factor: seconds of audio per CPU\n"
               "                        second of the thread that renders. It takes no output file,\n"
               "                        --filter-on or --delay-on (the heavy state has both on).\n"
               "  --screenshot FILE.png opens the plug-in's editor on the current display, writes a picture of\n"
               "                        it and renders no audio. --state, the switches and --param are\n"
               "                        applied first; audio files, --rate, --block, --oversampling,\n"
               "                        --no-compensate, --save-state, --bench and --list-params are\n"
               "                        refused.\n"
               "  --scale S             with --screenshot: the window scale, 0.5 to 4 (default: the scale the\n"
               "                        editor opens at, the last one used on this machine).\n"
               "  --view play|engine    with --screenshot: the main view to show (default: the state's).\n"
               "  --help                prints this text.\n";
    }
}
