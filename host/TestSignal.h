#pragma once

#include <vector>

namespace host
{
// A deterministic test signal, interleaved: a sustained two-tone chord under percussive noise
// hits, twice a second, loud enough to drive a compressor and a clipper. The same arguments always
// give the same samples.
std::vector<float> makeTestSignal (int sampleRate, int numChannels, int numFrames);
} // namespace host
