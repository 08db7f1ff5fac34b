#pragma once

// The run that the Linux and the Windows builds of the library both make, so that the Windows
// library can be compared sample for sample with the Linux one: the same signal, the same settings,
// the same blocks. The Linux side writes its results into a folder; the Windows side, under Wine,
// reads them back.

#include "host/UnityPluginLibrary.h"

#include <string>
#include <vector>

namespace reference
{
constexpr int sampleRate = 48000;
constexpr int numChannels = 2;
constexpr int blockSize = 1024; // Unity's DSP buffer size, and the size of every block it sends

// Named sets of parameter settings, as brastel-host takes them ("Name=Value").
struct Settings
{
    const char* name;
    std::vector<std::string> assignments;
};

const std::vector<Settings>& settingsCases();

// Two seconds of the host's stereo test signal.
std::vector<float> makeInput();

// The input through one new instance of the library with these settings, in Unity-sized blocks.
std::vector<float> process (const host::UnityPluginLibrary& library, const Settings& settings,
                            const std::vector<float>& input);

// The effect's definition and every parameter's name, unit, range, default and value text, one
// line each, for comparing two builds of the library.
std::string describeEffect (const host::UnityPluginLibrary& library);

// Where in the reference folder each result is kept.
std::string inputPath (const std::string& folder);
std::string outputPath (const std::string& folder, const Settings& settings);
std::string effectPath (const std::string& folder);

// Little-endian 32-bit floats, as both builds store them, with nothing else in the file.
void writeSamples (const std::string& path, const std::vector<float>& samples);
std::vector<float> readSamples (const std::string& path);
void writeText (const std::string& path, const std::string& text);
std::string readText (const std::string& path);
} // namespace reference
