#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A DLL as the Windows loader has mapped it into this process, read through its PE headers: what it
// imports, what it exports and which sections it carries.
class ModuleImage
{
public:
    // The loaded module whose file has this path; throws std::runtime_error when none is loaded.
    explicit ModuleImage (const std::string& path);

    std::vector<std::string> importedLibraries() const;
    std::vector<std::string> exportedNames() const;
    std::vector<std::string> sectionNames() const;
    bool hasSymbolTable() const;

private:
    template <typename Structure>
    const Structure& at (DWORD relativeAddress) const noexcept
    {
        return *reinterpret_cast<const Structure*> (base + relativeAddress);
    }

    const IMAGE_NT_HEADERS64& headers() const noexcept;
    const IMAGE_DATA_DIRECTORY& directory (int entry) const noexcept;

    const unsigned char* base;
};
