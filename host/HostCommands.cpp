/*
 * Runs the brastel-host sub-commands, which load an effect library and drive it the way Unity
 * would. runHostCommand looks up the first word in a table that gives a handler and its permitted
 * options, and Arguments sorts the remaining words before the handler starts. Handlers that use a
 * library load it first, then create an EffectInstance that refers to it, then apply the parameter
 * settings before reading values, processing audio or taking a picture. Bad input leaves as a
 * HostError, and a handler that finishes returns 0.
 */
#include "host/HostCommands.h"

#include "host/AudioFile.h"
#include "host/EditorCapture.h"
#include "host/EffectInstance.h"
#include "host/HostError.h"
#include "host/ParameterAssignment.h"
#include "host/PngImage.h"
#include "host/RealTimeFeed.h"
#include "host/SignalLevels.h"
#include "host/TestSignal.h"
#include "host/UnityPluginLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#include <sndfile.h>
#include <unistd.h>

namespace host
{
// Also thrown as part of the error for an empty command line. Keep it in step with the command
// table in runHostCommand and the option names there.
const char* const usage =
    "usage:\n"
    "  brastel-host info <library> [Name=Value ...]\n"
    "  brastel-host process <library> <input> <output> [--dsp-buffer N] [--block N] [Name=Value ...]\n"
    "  brastel-host snapshot <library> <output.png> [--seconds S] [--sample-rate R] [Name=Value ...]\n"
    "  brastel-host generate <output.wav> [--seconds S] [--sample-rate R] [--channels 1|2]\n"
    "Name is a parameter's name as info shows it (any case) or its index; Value is normalised\n"
    "(0.25n) or in the parameter's own terms (12, 8.1:1, Off).\n";

namespace
{
// Positional arguments, "--name value" options and Name=Value parameter settings.
class Arguments
{
public:
    // Word 0 is the sub-command, so sorting starts at 1 and word 0 appears only in the error
    // message.
    Arguments (const std::vector<std::string>& arguments, const std::vector<std::string>& optionNames)
    {
        for (std::size_t i = 1; i < arguments.size(); ++i)
        {
            const auto& argument = arguments[i];

            if (argument.rfind ("--", 0) == 0)
            {
                const auto name = argument.substr (2);

                if (std::find (optionNames.begin(), optionNames.end(), name) == optionNames.end())
                    throw HostError ("unknown option " + argument + " for " + arguments[0]);

                // The increment consumes the next word as the option's value, whatever it looks
                // like, so "--block 512" takes two words.
                if (++i == arguments.size())
                    throw HostError ("option " + argument + " needs a value");

                // A repeated option keeps its last value.
                options[name] = arguments[i];
            }
            else if (argument.find ('=') != std::string::npos && positional.size() >= 1)
            {
                // A word with '=' counts as a setting only once a positional argument has been
                // seen, so the first path may itself contain '='. "info a=b.so Mix=0.5n" yields
                // the path a=b.so and one setting.
                settings.push_back (argument);
            }
            else
            {
                positional.push_back (argument);
            }
        }
    }

    // The reference points into this object and is valid only as long as it lives. The text in
    // what names the absent argument for the user.
    const std::string& at (std::size_t index, const char* what) const
    {
        if (index >= positional.size())
            throw HostError (std::string ("missing ") + what + " (run brastel-host without arguments for usage)");

        return positional[index];
    }

    // Catches surplus words only; too few are reported by at() when a handler asks for one.
    void expectPositional (std::size_t count) const
    {
        if (positional.size() > count)
            throw HostError ("unexpected argument " + positional[count]);
    }

    // Both bounds are inclusive. The fallback is returned as it is, without a range check.
    double number (const std::string& name, double fallback, double lowest, double highest) const
    {
        const auto found = options.find (name);

        if (found == options.end())
            return fallback;

        char* end = nullptr;
        const auto value = std::strtod (found->second.c_str(), &end);

        // An end still at the start means no digits were read, as with an empty value, and a
        // character left at the end means trailing text, as in "12x".
        if (end == found->second.c_str() || *end != '\0' || value < lowest || value > highest)
            throw HostError ("--" + name + " " + found->second + " is not a number from "
                             + std::to_string (lowest) + " to " + std::to_string (highest));

        return value;
    }

    int whole (const std::string& name, int fallback, int lowest, int highest) const
    {
        const auto value = number (name, fallback, lowest, highest);

        // The cast drops any fraction, so 512.5 becomes 512 and no longer compares equal, while
        // "5e2" passes as 500.
        if (value != static_cast<double> (static_cast<int> (value)))
            throw HostError ("--" + name + " must be a whole number");

        return static_cast<int> (value);
    }

    std::vector<std::string> settings;

private:
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// Settings are applied in command-line order, so a later one for the same parameter wins, and the
// first bad one stops the command with its HostError.
void applySettings (EffectInstance& instance, const std::vector<std::string>& settings)
{
    for (const auto& setting : settings)
        applyParameterAssignment (instance, setting);
}

int info (const Arguments& arguments)
{
    arguments.expectPositional (1);
    // The instance keeps a reference to the library, so the library must be declared first and
    // thus destroyed last.
    const UnityPluginLibrary library (arguments.at (0, "library"));
    const auto& definition = library.definition();
    // No audio is processed by this command; the rate and buffer size just complete the instance's
    // creation.
    EffectInstance instance (library, 48000, 1024);
    applySettings (instance, arguments.settings);

    std::printf ("name: %s\napi version: 0x%06x\nplug-in version: 0x%06x\nchannels: %u\nparameters: %u\n",
                 definition.name, definition.apiVersion, definition.pluginVersion, definition.channels,
                 definition.numParameters);

    for (int i = 0; i < instance.numParameters(); ++i)
    {
        const auto& parameter = definition.parameters[i];
        // The default comes from the definition, while the quoted text is read from the instance
        // and so reflects the settings just applied. The "n" after the default is the suffix a
        // setting accepts for normalised values.
        std::printf ("%3d  %-16s unit %-6s default %.4fn  reads \"%s\"\n", i, parameter.name,
                     parameter.unit[0] != '\0' ? parameter.unit : "-", static_cast<double> (parameter.defaultValue),
                     instance.parameterText (i).c_str());
    }

    return 0;
}

// Draws on stderr, leaving stdout to the command's report, and stays silent when stderr is not a
// terminal so that a redirected log gets no carriage returns.
class ProgressBar
{
public:
    explicit ProgressBar (int total) : totalFrames (total), shown (isatty (STDERR_FILENO) != 0) {}

    void show (int done) const
    {
        if (! shown)
            return;

        constexpr int width = 40;
        // Widening before the multiplication matters because done * 40 passes the int range at
        // about 53.7 million frames. 24000 of 96000 frames fill 10 of 40 cells and print 25%. A
        // total of zero counts as full, which also avoids dividing by it.
        const auto filled = totalFrames > 0 ? static_cast<int> (static_cast<long long> (done) * width / totalFrames) : width;
        // The carriage return makes each drawing overwrite the one before; finish() ends the line.
        std::fprintf (stderr, "\r[%s%s] %3d%%", std::string (static_cast<std::size_t> (filled), '#').c_str(),
                      std::string (static_cast<std::size_t> (width - filled), ' ').c_str(), filled * 100 / width);
        std::fflush (stderr);
    }

    void finish() const
    {
        if (shown)
            std::fprintf (stderr, "\n");
    }

private:
    const int totalFrames;
    const bool shown;
};

// Runs the blocks on a thread of their own, as Unity's mixer does, while this thread shows progress.
void processOnAudioThread (EffectInstance& instance, const AudioFile& input, AudioFile& output, int blockSize)
{
    // Carries progress from the audio thread to this one. The samples themselves are left to the
    // audio thread until the join.
    std::atomic<int> framesDone { 0 };
    const auto totalFrames = input.numFrames();

    std::thread audioThread ([&]
    {
        for (int start = 0; start < totalFrames; start += blockSize)
        {
            // The last block may be short: 2500 frames in blocks of 1024 run as 1024, 1024 and
            // 452.
            const auto length = std::min (blockSize, totalFrames - start);
            // Samples are interleaved, so a frame position is multiplied by the channel count to
            // index them.
            const auto offset = static_cast<std::size_t> (start * input.numChannels);
            instance.process (input.samples.data() + offset, output.samples.data() + offset, length, input.numChannels);
            framesDone = start + length;
        }
    });

    const ProgressBar progress (totalFrames);

    // With an empty input neither loop runs, and the bar goes straight to full.
    while (framesDone.load() < totalFrames)
    {
        progress.show (framesDone.load());
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    // The join must come before the caller reads output, and before the thread object is
    // destroyed, since destroying a joinable thread ends the program.
    audioThread.join();
    progress.show (totalFrames);
    progress.finish();
}

int process (const Arguments& arguments)
{
    arguments.expectPositional (3);
    // The buffer size announced to the library and the block size actually fed are separate
    // options, so they can be made to differ. Both are checked before the library is loaded.
    const auto dspBufferSize = arguments.whole ("dsp-buffer", 1024, 1, 65536);
    const auto blockSize = arguments.whole ("block", 1024, 1, 65536);
    const UnityPluginLibrary library (arguments.at (0, "library"));
    const auto& inputPath = arguments.at (1, "input file");
    const auto& outputPath = arguments.at (2, "output file");

    const auto input = AudioFile::read (inputPath);
    // The instance runs at the file's own sample rate, so nothing is resampled.
    EffectInstance instance (library, static_cast<std::uint32_t> (input.sampleRate),
                             static_cast<std::uint32_t> (dspBufferSize));
    applySettings (instance, arguments.settings);

    // The copy gives the output the input's rate, channels, format and length; processing then
    // replaces its samples.
    auto output = input;
    processOnAudioThread (instance, input, output, blockSize);
    output.write (outputPath);

    std::printf ("input:  %s\noutput: %s\nwrote %s\n", SignalLevels::of (input.samples).describe().c_str(),
                 SignalLevels::of (output.samples).describe().c_str(), outputPath.c_str());
    return 0;
}

int snapshot (const Arguments& arguments)
{
    arguments.expectPositional (2);
    const auto seconds = arguments.number ("seconds", 1.0, 0.0, 600.0);
    const auto sampleRate = arguments.whole ("sample-rate", 48000, 8000, 384000);
    const UnityPluginLibrary library (arguments.at (0, "library"));
    const auto& outputPath = arguments.at (1, "output file");

    EffectInstance instance (library, static_cast<std::uint32_t> (sampleRate), 1024);
    applySettings (instance, arguments.settings);

    // Declared outside the block so that the picture outlives the feed.
    EditorPicture picture;
    {
        // The feed must still be running during the capture for the meters to show a signal.
        // Leaving the block stops and joins its thread before the PNG is written.
        const RealTimeFeed feed (instance, sampleRate);
        std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
        picture = captureEditor (instance);
    }

    writePng (outputPath, picture.rgba, picture.width, picture.height);
    std::printf ("wrote %s (%d x %d)\n", outputPath.c_str(), picture.width, picture.height);
    return 0;
}

int generate (const Arguments& arguments)
{
    arguments.expectPositional (1);
    const auto seconds = arguments.number ("seconds", 5.0, 0.001, 3600.0);
    AudioFile file;
    file.sampleRate = arguments.whole ("sample-rate", 48000, 8000, 384000);
    file.numChannels = arguments.whole ("channels", 2, 1, 2);
    file.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // A fraction of a frame is dropped. The shortest request, 0.001 s at 8000 Hz, still gives 8
    // frames.
    file.samples = makeTestSignal (file.sampleRate, file.numChannels, static_cast<int> (seconds * file.sampleRate));

    const auto& outputPath = arguments.at (0, "output file");
    file.write (outputPath);
    std::printf ("wrote %s: %s\n", outputPath.c_str(), SignalLevels::of (file.samples).describe().c_str());
    return 0;
}
} // namespace

int runHostCommand (const std::vector<std::string>& arguments)
{
    using Command = std::function<int (const Arguments&)>;
    // The names listed with each handler are the options Arguments accepts for it; a new option
    // must be added here as well as read in the handler.
    const std::map<std::string, std::pair<Command, std::vector<std::string>>> commands {
        { "info", { info, {} } },
        { "process", { process, { "dsp-buffer", "block" } } },
        { "snapshot", { snapshot, { "seconds", "sample-rate" } } },
        { "generate", { generate, { "seconds", "sample-rate", "channels" } } },
    };

    // The empty case is tested first because arguments[0] does not exist then.
    const auto found = arguments.empty() ? commands.end() : commands.find (arguments[0]);

    if (arguments.empty())
        throw HostError (std::string ("no command given\n") + usage);

    if (found == commands.end())
        throw HostError ("unknown command " + arguments[0] + " (run brastel-host without arguments for usage)");

    // The temporary Arguments lives until the handler returns, which keeps the references handed
    // out by at() valid throughout.
    return found->second.first (Arguments (arguments, found->second.second));
}
} // namespace host
