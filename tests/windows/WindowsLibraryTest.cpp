// The Windows library, loaded by the stand-in host's own code built for Windows and run under Wine:
// a self-contained DLL that registers the same effect, sounds the same as the Linux library and
// paints its editor while the host's thread pumps messages.

#include "ModuleImage.h"
#include "ReferenceRun.h"

#include "host/EditorCapture.h"
#include "host/EditorView.h"
#include "host/EffectInstance.h"
#include "host/HostError.h"
#include "host/PngImage.h"
#include "host/UnityPluginLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace
{
const std::string libraryPath = BRASTEL_UNITY_LIBRARY;
const std::string referenceFolder = BRASTEL_REFERENCE_DIR;

const host::UnityPluginLibrary& library()
{
    static const host::UnityPluginLibrary loaded (libraryPath);
    return loaded;
}

std::wstring systemDirectory()
{
    wchar_t path[MAX_PATH] {};
    GetSystemDirectoryW (path, MAX_PATH);
    return path;
}

bool isSystemLibrary (const std::string& name)
{
    return std::filesystem::exists (std::filesystem::path (systemDirectory()) / name);
}

// The C library's math functions differ between the two builds in their last bit: on Windows
// log10, tan and tanh come from the system's msvcrt.dll, and for many inputs they round otherwise
// than glibc's. The detector hears its own output, and the sidechain filters' coefficients come
// from tan, so such a difference is carried on from sample to sample instead of dying away. It
// stays far below anything audible, 80 dB under full scale; a fault in the Windows build is not.
constexpr float samplesTolerance = 1.0e-4f;

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;

    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}
} // namespace

TEST (WindowsHost, RefusesALibraryThatCannotBeLoaded)
{
    const auto missing = (std::filesystem::path (libraryPath).parent_path() / "audioplugin_Missing.dll").string();

    try
    {
        const host::UnityPluginLibrary loaded (missing);
        FAIL() << "loaded " << missing;
    }
    catch (const host::HostError& error)
    {
        EXPECT_NE (std::string (error.what()).find ("cannot load library " + missing), std::string::npos) << error.what();
    }
}

TEST (WindowsHost, RefusesALibraryThatIsNotAUnityPlugIn)
{
    const auto notAPlugIn = (std::filesystem::path (systemDirectory()) / "version.dll").string();

    try
    {
        const host::UnityPluginLibrary loaded (notAPlugIn);
        FAIL() << "took " << notAPlugIn << " for a Unity audio plug-in";
    }
    catch (const host::HostError& error)
    {
        EXPECT_NE (std::string (error.what()).find ("is not a Unity audio plug-in"), std::string::npos) << error.what();
    }
}

TEST (WindowsLibrary, IsPackagedForUnityToFindIt)
{
    const auto path = std::filesystem::path (libraryPath);
    EXPECT_EQ (path.filename(), "audioplugin_Brastel.dll");

    const auto script = reference::readText ((path.parent_path() / "audioplugin_Brastel_UnityScript.cs").string());
    EXPECT_NE (script.find ("[DllImport(\"audioplugin_Brastel\")]"), std::string::npos);
    EXPECT_EQ (script.find ("[DllImport(\"Brastel\")]"), std::string::npos);
}

TEST (WindowsLibrary, ImportsOnlyLibrariesWindowsProvides)
{
    library();
    const auto imports = ModuleImage (libraryPath).importedLibraries();
    ASSERT_FALSE (imports.empty());

    for (const auto& name : imports)
        EXPECT_TRUE (isSystemLibrary (name)) << name << " is not a library of the system";
}

TEST (WindowsLibrary, ExportsTheUnityEntryPointsOnly)
{
    library();
    const auto exported = ModuleImage (libraryPath).exportedNames();
    const std::set<std::string> unityEntryPoints { "UnityGetAudioEffectDefinitions", "getRenderCallback",
                                                   "unityInitialiseTexture", "unityMouseDown", "unityMouseDrag",
                                                   "unityMouseUp", "unityKeyEvent", "unitySetScreenBounds" };

    EXPECT_EQ (std::set<std::string> (exported.begin(), exported.end()), unityEntryPoints);
    EXPECT_EQ (exported.size(), unityEntryPoints.size());
}

TEST (WindowsLibrary, CarriesNoDebugInformation)
{
    library();
    const ModuleImage image (libraryPath);
    EXPECT_FALSE (image.hasSymbolTable());

    // Debug sections have names longer than a section header holds, kept as "/<offset>".
    for (const auto& name : image.sectionNames())
        EXPECT_TRUE (name.rfind (".debug", 0) != 0 && name.rfind ("/", 0) != 0) << name;
}

TEST (WindowsLibrary, DefinesTheSameEffectAsTheLinuxLibrary)
{
    const auto& definition = library().definition();
    EXPECT_STREQ (definition.name, "audioplugin_Brastel");
    EXPECT_EQ (definition.numParameters, 15u);

    EXPECT_EQ (reference::describeEffect (library()), reference::readText (reference::effectPath (referenceFolder)));
}

TEST (WindowsLibrary, GeneratesTheSameTestSignalAsLinux)
{
    const auto linuxInput = reference::readSamples (reference::inputPath (referenceFolder));
    const auto input = reference::makeInput();
    ASSERT_EQ (input.size(), linuxInput.size());
    EXPECT_LE (largestDifference (input, linuxInput), 1.0e-6f);
}

namespace reference
{
void PrintTo (const Settings& settings, std::ostream* stream)
{
    *stream << settings.name;
}
} // namespace reference

class WindowsLibraryProcessing : public testing::TestWithParam<reference::Settings>
{
};

TEST_P (WindowsLibraryProcessing, GivesTheLinuxLibrarysSamples)
{
    // The very samples the Linux library processed, so only the two libraries can differ.
    const auto input = reference::readSamples (reference::inputPath (referenceFolder));
    const auto linuxOutput = reference::readSamples (reference::outputPath (referenceFolder, GetParam()));
    ASSERT_EQ (linuxOutput.size(), input.size());

    const auto output = reference::process (library(), GetParam(), input);
    ASSERT_EQ (output.size(), linuxOutput.size());
    EXPECT_LE (largestDifference (output, linuxOutput), samplesTolerance);
    EXPECT_GT (largestDifference (output, input), 1.0e-3f) << "the effect did nothing to the signal";
}

INSTANTIATE_TEST_SUITE_P (Settings, WindowsLibraryProcessing, testing::ValuesIn (reference::settingsCases()),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (WindowsLibrary, PaintsItsTextureWhileTheHostPumpsMessages)
{
    const host::EffectInstance instance (library(), reference::sampleRate, reference::blockSize);
    const auto picture = host::captureEditor (instance);

    std::filesystem::create_directories (BRASTEL_RENDER_DIR);
    host::writePng (std::string (BRASTEL_RENDER_DIR) + "/editor.png", picture.rgba, picture.width, picture.height);

    const auto [width, height] = instance.editorSize();
    EXPECT_EQ (picture.width, width);
    EXPECT_EQ (picture.height, height);

    std::set<std::uint32_t> colours;

    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        colours.insert (static_cast<std::uint32_t> (picture.rgba[i] << 24 | picture.rgba[i + 1] << 16
                                                    | picture.rgba[i + 2] << 8 | picture.rgba[i + 3]));

    EXPECT_GE (colours.size(), 4u) << "the texture holds no picture of the editor";
}

// A press and release on the power button, as Unity's inspector delivers them, switch "power" off
// and on again while the host's thread pumps messages.
TEST (WindowsLibrary, ItsPowerButtonSwitchesPower)
{
    constexpr int powerIndex = 13;
    constexpr float powerButtonX = 30.0f; // the button's centre in the editor's smallest layout
    constexpr float powerButtonY = 63.0f;

    const host::EffectInstance instance (library(), reference::sampleRate, reference::blockSize);
    host::EditorView view { instance };
    view.render();
    ASSERT_GT (instance.parameter (powerIndex), 0.5f);

    view.click (powerButtonX, powerButtonY);
    EXPECT_LT (instance.parameter (powerIndex), 0.5f);

    view.click (powerButtonX, powerButtonY);
    EXPECT_GT (instance.parameter (powerIndex), 0.5f);
}
