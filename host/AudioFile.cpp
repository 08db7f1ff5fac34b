/*
 * Moves whole sound files between disk and interleaved float samples through libsndfile. Reading
 * keeps the file's format code so that writing can use it again. Writing goes to a temporary path
 * and is committed as the last step, so a failure on the way throws before the commit.
 */
#include "host/AudioFile.h"

#include "host/HostError.h"
#include "host/ReplacingFile.h"

#include <sndfile.h>

#include <memory>

namespace host
{
namespace
{
struct SoundFileCloser
{
    void operator() (SNDFILE* file) const noexcept { sf_close (file); }
};

using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;
} // namespace

AudioFile AudioFile::read (const std::string& path)
{
    SF_INFO info {};
    // libsndfile wants the format field zeroed when it opens a file for reading, hence the empty
    // braces above.
    const SoundFile file (sf_open (path.c_str(), SFM_READ, &info));

    // There is no handle to ask after a failed open, so the error text comes from the null handle.
    if (file == nullptr)
        throw HostError ("cannot read " + path + " as audio: " + sf_strerror (nullptr));

    if (info.channels < 1 || info.channels > 2)
        throw HostError (path + " has " + std::to_string (info.channels) + " channels; only mono and stereo are supported");

    AudioFile audio;
    audio.numChannels = info.channels;
    audio.sampleRate = info.samplerate;
    audio.format = info.format;
    // One float per channel per frame: 48000 stereo frames take 96000 floats.
    audio.samples.resize (static_cast<std::size_t> (info.frames) * static_cast<std::size_t> (info.channels));

    // The call counts frames, not samples; a short read is an error rather than a shorter file.
    if (sf_readf_float (file.get(), audio.samples.data(), info.frames) != info.frames)
        throw HostError ("cannot read all of " + path + ": " + sf_strerror (file.get()));

    return audio;
}

void AudioFile::write (const std::string& path) const
{
    ReplacingFile output (path);
    SF_INFO info {};
    info.channels = numChannels;
    info.samplerate = sampleRate;
    info.format = format;

    {
        // The inner scope closes the file before the commit, since closing is what completes the
        // header and flushes the data.
        const SoundFile file (sf_open (output.temporaryPath().c_str(), SFM_WRITE, &info));

        if (file == nullptr)
            throw HostError ("cannot write " + path + ": " + sf_strerror (nullptr));

        // Integer formats clip loud samples instead of wrapping them round.
        sf_command (file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

        if (sf_writef_float (file.get(), samples.data(), numFrames()) != numFrames())
            throw HostError ("cannot write " + path + ": " + sf_strerror (file.get()));
    }

    output.commit();
}
} // namespace host
