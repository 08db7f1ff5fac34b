#pragma once

#include <string>
#include <vector>

namespace host
{
// Peak and RMS level of a signal, in dBFS (minus infinity for silence).
struct SignalLevels
{
    double peakDb = 0.0;
    double rmsDb = 0.0;

    static SignalLevels of (const std::vector<float>& samples);
    std::string describe() const; // "peak -3.1 dBFS, RMS -17.4 dBFS"
};
} // namespace host
