// Resident memory of the stand-in host with one and with nine effect instances, each with its
// editor open and drawn into a texture, as Unity's inspector would hold them.

#include "host/EditorView.h"
#include "host/EffectInstance.h"
#include "host/UnityPluginLibrary.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The second field of statm counts resident pages, so it is multiplied by the page size: 25600
// pages of 4096 bytes give 100. If the file cannot be read, the result is 0.
double residentMegabytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct OpenInstance
{
    OpenInstance (const host::UnityPluginLibrary& library)
        : instance (library, 48000, 1024), view (instance)
    {
        view.render();
    }

    // The view is built from the instance, so the instance must be declared first; it is then also
    // destroyed last.
    host::EffectInstance instance;
    host::EditorView view;
};

void memoryPerFurtherInstance (benchmark::State& state)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<OpenInstance>> instances;
        instances.push_back (std::make_unique<OpenInstance> (library));
        // The first instance also bears whatever is set up once and shared, so it serves as the
        // baseline, and the division below is by the eight that follow.
        const auto withOne = residentMegabytes();

        while (instances.size() < 9)
            instances.push_back (std::make_unique<OpenInstance> (library));
        const auto withNine = residentMegabytes();

        state.counters["MB_1"] = withOne;
        state.counters["MB_9"] = withNine;
        state.counters["MB_per_further_instance"] = (withNine - withOne) / 8.0;
    }
}
} // namespace

BENCHMARK (memoryPerFurtherInstance)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
