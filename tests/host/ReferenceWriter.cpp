// Writes the Linux library's reference run into a folder: the input, the output for every set of
// settings, and the effect's description. The Windows library's checks compare with these.
// Usage: BrastelReferenceWriter <library> <folder>

#include "ReferenceRun.h"

#include "host/HostError.h"

#include <cstdio>
#include <filesystem>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: BrastelReferenceWriter <library> <folder>\n");
        return 2;
    }

    try
    {
        const host::UnityPluginLibrary library (argv[1]);
        const std::string folder = argv[2];
        std::filesystem::create_directories (folder);

        const auto input = reference::makeInput();
        reference::writeSamples (reference::inputPath (folder), input);
        reference::writeText (reference::effectPath (folder), reference::describeEffect (library));

        for (const auto& settings : reference::settingsCases())
            reference::writeSamples (reference::outputPath (folder, settings), reference::process (library, settings, input));
    }
    catch (const host::HostError& error)
    {
        std::fprintf (stderr, "BrastelReferenceWriter: %s\n", error.what());
        return 2;
    }

    return 0;
}
