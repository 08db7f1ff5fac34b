/*
 * Produces the results by which two builds of the library are compared, and stores and loads them.
 * A fixed test signal goes through a new instance for each set of settings, in fixed blocks, so
 * two runs differ only where the libraries do. Samples are kept as raw floats and the effect's
 * description as text, and a file that cannot be opened ends in a HostError.
 */
#include "ReferenceRun.h"

#include "host/EffectInstance.h"
#include "host/HostError.h"
#include "host/ParameterAssignment.h"
#include "host/TestSignal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace reference
{
const std::vector<Settings>& settingsCases()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Each name becomes part of an output file name, so it must be unique and valid there. An
    // empty list leaves the instance at its defaults.
    static const std::vector<Settings> cases {
        { "Defaults", {} },
        // Every stage of the chain at work: drive, fast detector, soft knee, both sidechain
        // filters, colour, the clip stage and the limiter behind it.
        { "WholeChain",
          { "Input=9", "Ratio=8.1:1", "Attack=1", "Release=80", "Soft=On", "Cutoff=120", "Boost/Cut=6",
            "Frequency=2000", "Colour=60", "Clip Stage=On", "Clip Drive=6", "Limit=On" } },
    };
    return cases;
}

std::vector<float> makeInput()
{
    return host::makeTestSignal (sampleRate, numChannels, 2 * sampleRate);
}

std::vector<float> process (const host::UnityPluginLibrary& library, const Settings& settings,
                            const std::vector<float>& input)
{
    // A new instance for each call keeps filter and detector state from one set of settings out of
    // the next. All assignments are made before the first block, so they hold for the whole
    // output.
    host::EffectInstance instance (library, sampleRate, blockSize);

    for (const auto& assignment : settings.assignments)
        host::applyParameterAssignment (instance, assignment);

    std::vector<float> output (input.size());
    const auto totalFrames = static_cast<int> (input.size()) / numChannels;

    // Two seconds are 96000 frames: 93 full blocks of 1024, then a last one of 768, which std::min
    // cuts to what is left. Offsets count interleaved samples, so frame 1024 begins at sample
    // 2048.
    for (int start = 0; start < totalFrames; start += blockSize)
    {
        const auto offset = static_cast<std::size_t> (start * numChannels);
        instance.process (input.data() + offset, output.data() + offset, std::min (blockSize, totalFrames - start),
                          numChannels);
    }

    return output;
}

std::string describeEffect (const host::UnityPluginLibrary& library)
{
    const auto& definition = library.definition();
    const host::EffectInstance instance (library, sampleRate, blockSize);
    std::ostringstream text;
    text << "name " << definition.name << "\napi version " << definition.apiVersion << "\nplug-in version "
         << definition.pluginVersion << "\nchannels " << definition.channels << "\nparameters "
         << definition.numParameters << '\n';

    for (int i = 0; i < instance.numParameters(); ++i)
    {
        const auto& parameter = definition.parameters[i];
        char line[160];
        // Nine significant digits tell any two different floats apart, so even the smallest change
        // in a range or default shows in the text. The line must fit in 160 characters, its
        // newline included.
        std::snprintf (line, sizeof (line), "%d \"%s\" \"%s\" %.9g %.9g %.9g reads \"%s\"\n", i, parameter.name,
                       parameter.unit, static_cast<double> (parameter.min), static_cast<double> (parameter.max),
                       static_cast<double> (parameter.defaultValue), instance.parameterText (i).c_str());
        text << line;
    }

    return text.str();
}

std::string inputPath (const std::string& folder)
{
    return folder + "/input.f32";
}

std::string outputPath (const std::string& folder, const Settings& settings)
{
    return folder + "/output-" + settings.name + ".f32";
}

std::string effectPath (const std::string& folder)
{
    return folder + "/effect.txt";
}

void writeSamples (const std::string& path, const std::vector<float>& samples)
{
    static_assert (sizeof (float) == 4, "samples are stored as 32-bit floats");
    std::ofstream file (path, std::ios::binary);
    file.write (reinterpret_cast<const char*> (samples.data()),
                static_cast<std::streamsize> (samples.size() * sizeof (float)));

    if (! file)
        throw host::HostError ("cannot write " + path);
}

std::vector<float> readSamples (const std::string& path)
{
    const auto bytes = readText (path);
    // Only whole floats are taken; up to three odd bytes at the end are left out. The bytes are
    // copied instead of cast in place, because the string's buffer need not be aligned for floats.
    std::vector<float> samples (bytes.size() / sizeof (float));
    std::copy (bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t> (samples.size() * sizeof (float)),
               reinterpret_cast<char*> (samples.data()));
    return samples;
}

void writeText (const std::string& path, const std::string& text)
{
    // Binary mode keeps Windows from turning each newline into two characters, so both builds
    // write the same bytes.
    std::ofstream file (path, std::ios::binary);
    file << text;

    if (! file)
        throw host::HostError ("cannot write " + path);
}

std::string readText (const std::string& path)
{
    // Binary here too, since readSamples fetches its floats through this function and a text-mode
    // read on Windows could alter them.
    std::ifstream file (path, std::ios::binary);

    if (! file)
        throw host::HostError ("cannot read " + path);

    return { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
}
} // namespace reference
