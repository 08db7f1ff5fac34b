/*
 * Checks the built library and its GUI script as files, using plain dlopen and text reads instead
 * of the host's wrapper classes. One test looks at the library's file name, one at the definition
 * its entry point hands out, and the last holds the script's imports against the library's name
 * and folder.
 */
#include "host/UnityAudioPluginAbi.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// that.
std::string readFile (const std::string& path)
{
    std::ifstream file (path);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
} // namespace

TEST (UnityLibrary, IsNamedForUnityToFindIt)
{
    EXPECT_EQ (std::filesystem::path (BRASTEL_UNITY_LIBRARY).filename(), "audioplugin_Brastel.so");
}

TEST (UnityLibrary, RegistersItsEffectWithFifteenParameters)
{
    // RTLD_NOW resolves every function at once, so a missing symbol fails here, with dlerror
    // naming it, and not at some later call.
    void* library = dlopen (BRASTEL_UNITY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();

    auto getDefinitions = reinterpret_cast<unity::GetAudioEffectDefinitions> (dlsym (library, "UnityGetAudioEffectDefinitions"));
    ASSERT_NE (getDefinitions, nullptr);

    unity::EffectDefinition** definitions = nullptr;
    ASSERT_EQ (getDefinitions (&definitions), 1);
    ASSERT_NE (definitions, nullptr);

    const auto& definition = *definitions[0];
    EXPECT_STREQ (definition.name, "audioplugin_Brastel");
    EXPECT_EQ (definition.numParameters, 15u);
    EXPECT_EQ (definition.structSize, sizeof (unity::EffectDefinition));
    EXPECT_EQ (definition.parameterStructSize, sizeof (unity::ParameterDefinition));
    EXPECT_EQ (definition.apiVersion, unity::audioPluginApiVersion);
    EXPECT_EQ (definition.pluginVersion, 0x010104u); // 1.1.4
}

TEST (UnityPackage, GuiScriptImportsFromTheShippedLibrary)
{
    const auto script = readFile (BRASTEL_UNITY_SCRIPT);
    ASSERT_FALSE (script.empty()) << BRASTEL_UNITY_SCRIPT;

    // The "re" delimiter is needed because the pattern itself contains a closing bracket followed
    // by a quote, which would end a plain raw string.
    const std::regex importPattern (R"re(\[DllImport\("([^"]*)"\)\])re");
    std::set<std::string> importedNames;
    int imports = 0;

    for (std::sregex_iterator it (script.begin(), script.end(), importPattern), end; it != end; ++it, ++imports)
        importedNames.insert ((*it)[1]);

    EXPECT_GE (imports, 7); // the render callback, the texture and the five input exports
    // The set folds repeated names together, so a size of one means that all matched imports name
    // the same library.
    ASSERT_EQ (importedNames.size(), 1u);

    const auto libraryPath = std::filesystem::path (BRASTEL_UNITY_LIBRARY);
    EXPECT_EQ (*importedNames.begin(), libraryPath.stem().string());
    EXPECT_EQ (std::filesystem::path (BRASTEL_UNITY_SCRIPT).parent_path(), libraryPath.parent_path());
}
