/*
 * Synthesises the repeatable test signal from two sines and decaying noise, frame by frame.
 */
#include "host/TestSignal.h"

#include <cmath>
#include <cstdint>

namespace host
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// A small linear congruential generator: the same noise on every machine.
class Noise
{
public:
    float next() noexcept
    {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float> (state >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state = 0x2545F491u;
};
} // namespace

std::vector<float> makeTestSignal (int sampleRate, int numChannels, int numFrames)
{
    std::vector<float> samples (static_cast<std::size_t> (numFrames) * static_cast<std::size_t> (numChannels));
    Noise noise;
    const auto rate = static_cast<double> (sampleRate);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        const auto t = frame / rate;
        // Time restarts every half second, by which point the hit has decayed to e^-6, about
        // 0.25%.
        const auto sinceHit = std::fmod (t, 0.5);
        // Noise is drawn once per frame, so the channels share the same hit.
        const auto hit = 0.6 * std::exp (-sinceHit * 12.0) * static_cast<double> (noise.next());

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto detune = 1.0 + 0.003 * ch; // the channels differ, so a swap shows
            const auto chord = 0.22 * std::sin (twoPi * 110.0 * detune * t) + 0.12 * std::sin (twoPi * 277.0 * detune * t);
            samples[static_cast<std::size_t> (frame * numChannels + ch)] = static_cast<float> (chord + hit);
        }
    }

    return samples;
}
} // namespace host
