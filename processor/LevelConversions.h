#pragma once

#include <cmath>

// Conversions between decibels and linear levels, in single precision as the signal chain uses them.

// 10^(dB/20); -100 dB or less is silence.
inline float gainFromDecibels (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

// 20·log10 of the magnitude, never below floorDb.
inline float decibelsFromLevel (float level, float floorDb) noexcept
{
    const auto magnitude = std::abs (level);
    if (! (magnitude > 0.0f))
        return floorDb;

    // The comparison gives what std::fmax gives (a NaN yields the floor) without a call into libm.
    const auto decibels = 20.0f * std::log10 (magnitude);
    return decibels > floorDb ? decibels : floorDb;
}
