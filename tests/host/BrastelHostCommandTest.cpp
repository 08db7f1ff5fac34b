/*
 * Runs the host command as a user would and judges it by its exit status, error text and the files
 * it leaves behind. The fixture gives a test its own temporary directory, where inputs are
 * generated with the command itself. Two tests cover successful processing and drawing, and a
 * table of bad inputs then shares one check: status 2, one line of error and no output file.
 */
#include "HostCommandRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <sndfile.h>

namespace
{
class BrastelHostCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the directory after the test keeps tests from seeing one another's files. A
        // parameterised test's name contains a slash, so create_directories has to make more than
        // one level. Clearing first removes what an interrupted run left, which would upset the
        // file count.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::temp_directory_path() / ("brastel-host-test-" + std::string (test->name()));
        std::filesystem::remove_all (directory);
        std::filesystem::create_directories (directory);
    }

    void TearDown() override { std::filesystem::remove_all (directory); }

    std::string path (const std::string& name) const { return (directory / name).string(); }

    HostCommandResult run (const std::string& arguments) const { return runBrastelHost (arguments, directory.string()); }

    // An ASSERT needs a function returning void, and its failure leaves this helper without ending
    // the calling test.
    void generate (const std::string& name, const std::string& options = "") const
    {
        ASSERT_EQ (run ("generate " + path (name) + " --seconds 0.2 " + options).exitStatus, 0);
    }

    // Only the files a test made itself are left: no output, finished or partial.
    std::size_t numFilesBesides (std::size_t expected) const
    {
        const std::filesystem::directory_iterator files (directory);
        // Counts the directory's direct entries. If there are fewer than expected, the unsigned
        // subtraction wraps to a huge number, so a comparison with zero fails in that case too.
        const auto count = static_cast<std::size_t> (std::distance (begin (files), end (files)));
        return count - expected;
    }

    std::filesystem::path directory;
};

const std::string library = BRASTEL_UNITY_LIBRARY;
} // namespace

TEST_F (BrastelHostCommand, ProcessesAFileIntoTheSameFormat)
{
    generate ("in.wav");
    // Mixes the accepted ways to set a parameter: a choice by its text, a plain number, a name in
    // lower case, an on/off word, and an index with a normalised value marked by n.
    const auto result = run ("process " + library + " " + path ("in.wav") + " " + path ("out.wav")
                             + " --block 1500 Ratio=8.1:1 Input=12 attack=5 Power=on 10=0.75n");
    EXPECT_EQ (result.exitStatus, 0) << result.errors;
    // Equal sizes show that the format and length were kept. The samples themselves are not
    // compared.
    EXPECT_EQ (std::filesystem::file_size (path ("out.wav")), std::filesystem::file_size (path ("in.wav")));
}

TEST_F (BrastelHostCommand, DrawsTheEditorToAPng)
{
    const auto result = run ("snapshot " + library + " " + path ("editor.png") + " --seconds 0.1");
    ASSERT_EQ (result.exitStatus, 0) << result.errors;

    std::ifstream png (path ("editor.png"), std::ios::binary);
    // Zeroed so that a missing or short file fails the comparison instead of reading undefined
    // bytes. A PNG file starts with a non-text byte, so the letters are taken from the second one
    // on.
    char signature[8] {};
    png.read (signature, 8);
    EXPECT_EQ (std::string (signature + 1, 3), "PNG");
}

struct BadInput
{
    const char* name;
    const char* arguments; // {lib} the library, {in} a good input, {dir} the test's directory
    const char* problem;   // what the one line on stderr names
};

// Uses WithParamInterface because the base fixture already derives from testing::Test;
// TestWithParam would bring in a second copy of it.
class BrastelHostBadInput : public BrastelHostCommand, public testing::WithParamInterface<BadInput>
{
protected:
    static void writeSixChannelFile (const std::string& filePath)
    {
        SF_INFO info {};
        info.channels = 6;
        info.samplerate = 48000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        auto* file = sf_open (filePath.c_str(), SFM_WRITE, &info);
        ASSERT_NE (file, nullptr);
        // 480 frames of six interleaved samples, 2880 floats. The write call below takes the
        // number of frames, not samples.
        const std::vector<float> frames (6 * 480, 0.25f);
        sf_writef_float (file, frames.data(), 480);
        sf_close (file);
    }

    std::string expand (std::string text) const
    {
        for (const auto& [key, value] : { std::pair<std::string, std::string> { "{lib}", library },
                                          { "{in}", path ("in.wav") }, { "{dir}", directory.string() } })
            for (auto at = text.find (key); at != std::string::npos; at = text.find (key))
                text.replace (at, key.size(), value);

        return text;
    }
};

TEST_P (BrastelHostBadInput, FailsWithOneLineAndNoOutputFile)
{
    generate ("in.wav");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command starts.
    std::ofstream (path ("not-audio.wav")) << "this is not a sound file\n";
    std::ofstream (path ("not-a-library.so")) << "nor is this a library\n";
    writeSixChannelFile (path ("six.wav"));
    const auto madeByTheTest = std::size_t { 5 }; // in.wav, stderr.txt and the three fakes

    const auto result = run (expand (GetParam().arguments));

    EXPECT_EQ (result.exitStatus, 2);
    EXPECT_NE (result.errors.find (GetParam().problem), std::string::npos) << result.errors;
    // Counting newlines also requires the line to be finished: a message without its newline would
    // count as zero.
    EXPECT_EQ (std::count (result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    // A leftover out.wav would make six entries, and 6 - 5 = 1 fails here.
    EXPECT_EQ (numFilesBesides (madeByTheTest), 0u);
}

// The problem texts are fragments, so the wording around them may change. The two info cases join
// a macro to the text before it, which works only while those macros expand to string literals.
INSTANTIATE_TEST_SUITE_P (
    Errors, BrastelHostBadInput,
    testing::Values (
        BadInput { "NotAudio", "process {lib} {dir}/not-audio.wav {dir}/out.wav", "cannot read" },
        BadInput { "MissingInput", "process {lib} {dir}/absent.wav {dir}/out.wav", "cannot read" },
        BadInput { "TooManyChannels", "process {lib} {dir}/six.wav {dir}/out.wav", "only mono and stereo" },
        BadInput { "UnknownParameter", "process {lib} {in} {dir}/out.wav Wobble=3", "unknown parameter" },
        BadInput { "IndexOutOfRange", "process {lib} {in} {dir}/out.wav 15=0.5n", "unknown parameter" },
        BadInput { "NumberOutOfRange", "process {lib} {in} {dir}/out.wav Input=400", "outside the range" },
        BadInput { "NormalisedOutOfRange", "process {lib} {in} {dir}/out.wav Ratio=1.5n", "outside the range" },
        BadInput { "NoSuchChoice", "process {lib} {in} {dir}/out.wav Power=maybe", "no value of Power" },
        BadInput { "NotALibrary", "process {dir}/not-a-library.so {in} {dir}/out.wav", "cannot load library" },
        BadInput { "NotAUnityPlugin", "info " BRASTEL_NOT_A_PLUGIN, "not a Unity audio plug-in" },
        BadInput { "MissingExport", "info " BRASTEL_MISSING_EXPORT, "no export unityKeyEvent" },
        BadInput { "BadBlockSize", "process {lib} {in} {dir}/out.wav --block 0", "--block" },
        BadInput { "UnknownCommand", "transmogrify {lib}", "unknown command" }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

