#pragma once

#include <string>
#include <vector>

namespace host
{
// A sound file's samples, interleaved, with what is needed to write it back in the same format.
struct AudioFile
{
    std::vector<float> samples;
    int numChannels = 0;
    int sampleRate = 0;
    int format = 0; // libsndfile's major format and sample type

    int numFrames() const noexcept { return numChannels > 0 ? static_cast<int> (samples.size()) / numChannels : 0; }

    // WAV, AIFF, FLAC or anything else libsndfile reads; throws HostError.
    static AudioFile read (const std::string& path);
    // Writes the whole file, or nothing at all; throws HostError.
    void write (const std::string& path) const;
};
} // namespace host
