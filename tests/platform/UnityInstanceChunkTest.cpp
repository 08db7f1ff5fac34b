// The shipped library, driven through brastel-host with a given host block size, must give sample
// for sample what the processor gives in-process over the same signal cut into the same chunks:
// host blocks are cut into chunks of at most the DSP buffer size, and each chunk reaches the
// processor at exactly its own length.

#include "HostCommandRunner.h"

#include "host/AudioFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
constexpr int dspBufferSize = 1024;

// Settings that compress hard, colour, clip and filter the sidechain, by host index, normalised.
const std::vector<std::pair<int, float>> loudSettings {
    { 0, 0.95f },  // input drive
    { 1, 1.0f },   // ratio
    { 2, 0.05f },  // attack
    { 3, 0.2f },   // release
    { 5, 0.8f },   // colour
    { 6, 0.7f },   // clip drive
    { 7, 1.0f },   // clip stage on
    { 8, 1.0f },   // soft knee
    { 9, 0.6f },   // sidechain cutoff
    { 10, 0.9f },  // sidechain boost
    { 11, 0.3f },  // sidechain frequency
    { 12, 0.2f },  // sidechain bandwidth
    { 14, 1.0f },  // limit
};

std::string settingsArguments()
{
    std::string arguments;
    for (const auto& [index, value] : loudSettings)
        arguments += " " + std::to_string (index) + "=" + std::to_string (value) + "n";
    return arguments;
}

// The processor created and prepared as the host client does it, run over the signal in chunks of
// at most the DSP buffer size within host blocks of the given size.
std::vector<float> processInProcess (const host::AudioFile& input, int hostBlockSize)
{
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    processor->setRateAndBufferSizeDetails (input.sampleRate, dspBufferSize);
    processor->prepareToPlay (input.sampleRate, dspBufferSize);

    for (const auto& [index, value] : loudSettings)
        processor->getParameters()[index]->setValueNotifyingHost (value);

    const auto numChannels = input.numChannels;
    std::vector<float> output (input.samples.size());
    juce::MidiBuffer midi;

    for (int block = 0; block < input.numFrames(); block += hostBlockSize)
    {
        const auto blockEnd = std::min (block + hostBlockSize, input.numFrames());

        for (int start = block; start < blockEnd; start += dspBufferSize)
        {
            const auto length = std::min (dspBufferSize, blockEnd - start);
            juce::AudioBuffer<float> chunk (2, length);
            chunk.clear();

            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < length; ++i)
                    chunk.setSample (ch, i, input.samples[static_cast<std::size_t> ((start + i) * numChannels + ch)]);

            processor->processBlock (chunk, midi);

            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < length; ++i)
                    output[static_cast<std::size_t> ((start + i) * numChannels + ch)] = chunk.getSample (ch, i);
        }
    }

    return output;
}

class UnityInstanceChunks : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        directory = std::filesystem::temp_directory_path() / ("brastel-chunks-" + std::to_string (GetParam()));
        std::filesystem::create_directories (directory);
    }

    void TearDown() override { std::filesystem::remove_all (directory); }

    std::string path (const char* name) const { return (directory / name).string(); }

    std::filesystem::path directory;
};
} // namespace

TEST_P (UnityInstanceChunks, HostBlocksGiveWhatTheProcessorGivesOverTheSameChunks)
{
    const auto hostBlockSize = GetParam();
    ASSERT_EQ (runBrastelHost ("generate " + path ("in.wav") + " --seconds 0.5", directory.string()).exitStatus, 0);

    const auto processed = runBrastelHost ("process " + std::string (BRASTEL_UNITY_LIBRARY) + " " + path ("in.wav") + " "
                                               + path ("out.wav") + " --dsp-buffer " + std::to_string (dspBufferSize)
                                               + " --block " + std::to_string (hostBlockSize) + settingsArguments(),
                                           directory.string());
    ASSERT_EQ (processed.exitStatus, 0) << processed.errors;

    const auto input = host::AudioFile::read (path ("in.wav"));
    const auto throughHost = host::AudioFile::read (path ("out.wav"));
    const auto expected = processInProcess (input, hostBlockSize);

    ASSERT_EQ (throughHost.samples.size(), expected.size());

    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ (throughHost.samples[i], expected[i]) << "first difference at sample " << i;
}

INSTANTIATE_TEST_SUITE_P (HostBlockSizes, UnityInstanceChunks, testing::Values (1, 100, 1000, 1500, 4096));
