/*
 * Measures peak and RMS over all samples, channels together, and formats them as text.
 */
#include "host/SignalLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace host
{
namespace
{
double toDb (double magnitude)
{
    // Zero is handled apart from the logarithm; 0.5 gives about -6.0 dB.
    return magnitude > 0.0 ? 20.0 * std::log10 (magnitude) : -std::numeric_limits<double>::infinity();
}

std::string formatDb (double db)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.1f dBFS", db);
    // Infinity gets a fixed text because printf's spelling of it can vary.
    return std::isinf (db) ? std::string ("-inf dBFS") : std::string (text);
}
} // namespace

SignalLevels SignalLevels::of (const std::vector<float>& samples)
{
    double peak = 0.0, sumOfSquares = 0.0;

    for (const auto sample : samples)
    {
        const auto magnitude = std::abs (static_cast<double> (sample));
        peak = std::max (peak, magnitude);
        sumOfSquares += magnitude * magnitude;
    }

    // An empty signal counts as silence instead of dividing by zero.
    const auto meanSquare = samples.empty() ? 0.0 : sumOfSquares / static_cast<double> (samples.size());
    return { toDb (peak), toDb (std::sqrt (meanSquare)) };
}

std::string SignalLevels::describe() const
{
    return "peak " + formatDb (peakDb) + ", RMS " + formatDb (rmsDb);
}
} // namespace host
