/*
 * Drives the shipped library through the host classes as Unity would: load it, read its
 * definition, create instances, set parameters, process audio, draw the editor and unload. Each
 * test loads the library for itself and declares it before its instances, so that they are
 * released first. The lifetime tests at the end also watch the process through Linux's /proc, to
 * see that threads and mapping go away with the library.
 */
#include "host/EditorCapture.h"
#include "host/EffectInstance.h"
#include "host/TestSignal.h"
#include "host/UnityPluginLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t sampleRate = 48000;
constexpr std::uint32_t dspBufferSize = 1024;

// Linux keeps one entry in this folder for each thread of the process, so counting entries counts
// threads, those started by the library included.
std::size_t numThreadsInProcess()
{
    const std::filesystem::directory_iterator tasks ("/proc/self/task");
    return static_cast<std::size_t> (std::distance (begin (tasks), end (tasks)));
}

// The maps file lists the path of each file mapped into the process, so the name is found there
// for as long as the library stays loaded. Another open handle to it anywhere in the process would
// also keep it mapped.
bool libraryIsMapped()
{
    std::ifstream maps ("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find ("audioplugin_Brastel") != std::string::npos;
}

// Sends the whole signal in a single call, however long it is compared with the DSP buffer size.
// The input is interleaved, so its length is divided by the channel count to get frames.
std::vector<float> processThrough (host::EffectInstance& instance, const std::vector<float>& input, int numChannels)
{
    std::vector<float> output (input.size());
    instance.process (input.data(), output.data(), static_cast<int> (input.size()) / numChannels, numChannels);
    return output;
}

struct ExpectedParameter
{
    const char* name;
    const char* unit;
};

// The names and units the plug-in shows Unity, in host order.
const ExpectedParameter expectedParameters[] {
    { "Input", "dB" }, { "Ratio", "" }, { "Attack", "ms" }, { "Release", "ms" }, { "Output", "dB" },
    { "Colour", "%" }, { "Clip Drive", "dB" }, { "Clip Stage", "" }, { "Soft", "" }, { "Cutoff", "Hz" },
    { "Boost/Cut", "dB" }, { "Frequency", "Hz" }, { "BW", "oct" }, { "Power", "" }, { "Limit", "" },
};
} // namespace

TEST (UnityPluginLibrary, DefinesTheEffectAsUnityExpectsIt)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    const auto& definition = library.definition();

    EXPECT_STREQ (definition.name, "audioplugin_Brastel");
    EXPECT_EQ (definition.apiVersion, unity::audioPluginApiVersion);
    EXPECT_EQ (definition.channels, 0u); // an effect, not a generator
    // Has to stop the test on a mismatch, because the loop below indexes the library's array by
    // the length of the expected one.
    ASSERT_EQ (definition.numParameters, std::size (expectedParameters));

    for (std::size_t i = 0; i < std::size (expectedParameters); ++i)
    {
        const auto& parameter = definition.parameters[i];
        EXPECT_STREQ (parameter.name, expectedParameters[i].name) << i;
        EXPECT_STREQ (parameter.unit, expectedParameters[i].unit) << i;
        EXPECT_STREQ (parameter.description, parameter.name) << i;
        EXPECT_EQ (parameter.min, 0.0f) << i;
        EXPECT_EQ (parameter.max, 1.0f) << i;
        EXPECT_GE (parameter.defaultValue, 0.0f) << i;
        EXPECT_LE (parameter.defaultValue, 1.0f) << i;
    }
}

TEST (UnityPluginLibrary, NewInstanceReportsTheDefaultsItDefines)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    const host::EffectInstance instance (library, sampleRate, dspBufferSize);

    for (int i = 0; i < instance.numParameters(); ++i)
        EXPECT_FLOAT_EQ (instance.parameter (i), library.definition().parameters[i].defaultValue) << i;
}

// Sets both ends of the range on every parameter and reads back number and text. The two texts
// must differ, which shows that the text follows the value, and the upper one may have at most 15
// characters.
TEST (UnityPluginLibrary, EveryParameterTakesAndReportsValuesWithTheirTexts)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    host::EffectInstance instance (library, sampleRate, dspBufferSize);

    for (int i = 0; i < instance.numParameters(); ++i)
    {
        instance.setParameter (i, 0.0f);
        const auto lowText = instance.parameterText (i);
        EXPECT_FLOAT_EQ (instance.parameter (i), 0.0f) << i;

        instance.setParameter (i, 1.0f);
        const auto highText = instance.parameterText (i);
        EXPECT_FLOAT_EQ (instance.parameter (i), 1.0f) << i;

        EXPECT_FALSE (lowText.empty()) << i;
        EXPECT_NE (lowText, highText) << "parameter " << i << " reads the same at both ends";
        EXPECT_LT (highText.size(), 16u) << i;
    }

    // The count itself is the first index past the end, and -1 the first before the start; both
    // must be refused with an exception.
    EXPECT_THROW (instance.setParameter (instance.numParameters(), 0.5f), std::exception);
    EXPECT_THROW (instance.parameter (-1), std::exception);
}

TEST (UnityPluginLibrary, SurvivesFiftyCreateReleaseCycles)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    const auto signal = host::makeTestSignal (static_cast<int> (sampleRate), 2, 2048);

    for (int cycle = 0; cycle < 50; ++cycle)
    {
        host::EffectInstance instance (library, sampleRate, dspBufferSize);
        // The output takes its size from the input, so a cycle passes as long as creating,
        // processing and releasing neither throw nor crash.
        EXPECT_EQ (processThrough (instance, signal, 2).size(), signal.size());
    }
}

// Runs eight instances side by side, then repeats each one alone and demands exactly equal
// samples. State shared between instances would make the two runs differ.
TEST (UnityPluginLibrary, EightInstancesProcessIndependently)
{
    constexpr int numInstances = 8, numFrames = 8192, blockSize = 512;
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    const auto signal = host::makeTestSignal (static_cast<int> (sampleRate), 2, numFrames);
    // Spreads the drive evenly from 0 for the first instance to 7/7 = 1 for the last, so a mix-up
    // between instances changes the sound.
    const auto driveOf = [] (int i) { return static_cast<float> (i) / (numInstances - 1); };

    std::vector<std::unique_ptr<host::EffectInstance>> instances;
    std::vector<std::vector<float>> outputs (numInstances, std::vector<float> (signal.size()));

    for (int i = 0; i < numInstances; ++i)
    {
        instances.push_back (std::make_unique<host::EffectInstance> (library, sampleRate, dspBufferSize));
        instances.back()->setParameter (0, driveOf (i));
    }

    // All eight alive, their blocks interleaved as a mixer runs them.
    for (int start = 0; start < numFrames; start += blockSize)
        for (std::size_t i = 0; i < numInstances; ++i)
            instances[i]->process (signal.data() + start * 2, outputs[i].data() + start * 2, blockSize, 2);

    // Releases all eight first, so that each comparison instance below really is the only one
    // alive.
    instances.clear();

    for (int i = 0; i < numInstances; ++i)
    {
        host::EffectInstance alone (library, sampleRate, dspBufferSize);
        alone.setParameter (0, driveOf (i));
        // The lone instance gets all 8192 frames in one call where the others had sixteen blocks
        // of 512, so equality also requires that the result does not depend on how the signal is
        // cut.
        EXPECT_EQ (processThrough (alone, signal, 2), outputs[static_cast<std::size_t> (i)]) << "instance " << i;
    }
}

struct HostFlagsCase
{
    const char* name;
    std::uint32_t flags;
};

class UnityPluginLibraryHostFlags : public testing::TestWithParam<HostFlagsCase>
{
};

// While the host is stopped, paused or muted, the output must equal the input sample for sample.
TEST_P (UnityPluginLibraryHostFlags, PassAudioThroughUnchanged)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    host::EffectInstance instance (library, sampleRate, dspBufferSize, GetParam().flags);
    instance.setParameter (0, 1.0f); // full drive: anything but a bypass changes the signal

    const auto signal = host::makeTestSignal (static_cast<int> (sampleRate), 2, 3000);
    EXPECT_EQ (processThrough (instance, signal, 2), signal);
}

// The last argument names each case after its flags, so a failure reads "stopped" or "muted"
// instead of a bare number.
INSTANTIATE_TEST_SUITE_P (NotPlaying, UnityPluginLibraryHostFlags,
                          testing::Values (HostFlagsCase { "stopped", 0 },
                                           HostFlagsCase { "paused", unity::isPlaying | unity::isPaused },
                                           HostFlagsCase { "muted", unity::isPlaying | unity::isMuted }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (UnityPluginLibrary, RenderPaintsTheEditorIntoTheTexture)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    const host::EffectInstance instance (library, sampleRate, dspBufferSize);
    const auto picture = host::captureEditor (instance);

    EXPECT_EQ (picture.width, instance.editorSize()[0]);
    EXPECT_EQ (picture.height, instance.editorSize()[1]);

    std::size_t unpaintedPixels = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4. An alpha
    // of 0 counts as unpainted.
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4)
        unpaintedPixels += picture.rgba[alpha] == 0 ? 1u : 0u;

    EXPECT_EQ (unpaintedPixels, 0u) << "the editor leaves parts of its texture unpainted";
}

TEST (UnityPluginLibrary, UnloadsWithoutLeavingAThreadBehind)
{
    const auto threadsBefore = numThreadsInProcess();

    for (int load = 0; load < 3; ++load)
    {
        const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
        const host::EffectInstance instance (library, sampleRate, dspBufferSize);
        // Shows that the library does run threads of its own while loaded; without that, the equal
        // count after the loop would prove nothing.
        EXPECT_GT (numThreadsInProcess(), threadsBefore);
    }

    // Checked after three loads, each undone at the end of its pass, so a thread left by any of
    // them would still be counted.
    EXPECT_EQ (numThreadsInProcess(), threadsBefore);
    EXPECT_FALSE (libraryIsMapped());
}

// Loads the library and reads its definition without ever creating an instance. The inner braces
// unload it before the check.
TEST (UnityPluginLibrary, UnloadsAfterTheDefinitionQueryAlone)
{
    {
        const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
        EXPECT_EQ (library.definition().numParameters, 15u);
    }

    EXPECT_FALSE (libraryIsMapped());
}

// Keeps the library loaded while its number of live instances goes from one to none a hundred
// times. Whatever it shuts down with the last instance must start again with the next, and the
// final instance must still be able to draw its editor.
TEST (UnityPluginLibrary, CreatesAgainAfterItsLastInstanceWasReleased)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        const host::EffectInstance instance (library, sampleRate, dspBufferSize);
        EXPECT_EQ (instance.editorSize()[0] > 0, true);
    }

    const host::EffectInstance last (library, sampleRate, dspBufferSize);
    EXPECT_FALSE (host::captureEditor (last).rgba.empty());
}
