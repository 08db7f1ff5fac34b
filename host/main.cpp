// brastel-host: a stand-in for Unity that loads a native audio plug-in library through its
// exported C ABI only, the way Unity does, to run it outside the engine.

#include "host/HostCommands.h"
#include "host/HostError.h"

#include <cstdio>
#include <exception>

int main (int argc, char** argv)
{
    try
    {
        return host::runHostCommand (std::vector<std::string> (argv + 1, argv + argc));
    }
    catch (const host::HostError& error)
    {
        std::fprintf (stderr, "brastel-host: %s\n", error.what());
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "brastel-host: %s\n", error.what());
    }

    return 2;
}
