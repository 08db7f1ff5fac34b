/*
 * Reads a loaded module's PE structures straight from its mapped memory. The constructor finds the
 * base address, headers() goes from the DOS header to the NT headers, and the other methods start
 * there, with directory() locating the import and export tables. Addresses in those tables are
 * relative to the base, which at() adds.
 */
#include "ModuleImage.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

// GetModuleHandleW takes no reference, so the module must stay loaded while this object is in use.
ModuleImage::ModuleImage (const std::string& path)
    : base (reinterpret_cast<const unsigned char*> (
          GetModuleHandleW (std::filesystem::path (path).filename().wstring().c_str())))
{
    if (base == nullptr)
        throw std::runtime_error (path + " is not loaded");
}

const IMAGE_NT_HEADERS64& ModuleImage::headers() const noexcept
{
    return at<IMAGE_NT_HEADERS64> (static_cast<DWORD> (at<IMAGE_DOS_HEADER> (0).e_lfanew));
}

const IMAGE_DATA_DIRECTORY& ModuleImage::directory (int entry) const noexcept
{
    return headers().OptionalHeader.DataDirectory[entry];
}

std::vector<std::string> ModuleImage::importedLibraries() const
{
    std::vector<std::string> names;
    const auto& imports = directory (IMAGE_DIRECTORY_ENTRY_IMPORT);

    if (imports.Size == 0)
        return names;

    // The import table carries no entry count; a descriptor whose Name is 0 ends it.
    for (auto* entry = &at<IMAGE_IMPORT_DESCRIPTOR> (imports.VirtualAddress); entry->Name != 0; ++entry)
        names.emplace_back (&at<char> (entry->Name));

    return names;
}

std::vector<std::string> ModuleImage::exportedNames() const
{
    std::vector<std::string> names;
    const auto& exports = directory (IMAGE_DIRECTORY_ENTRY_EXPORT);

    if (exports.Size == 0)
        return names;

    const auto& table = at<IMAGE_EXPORT_DIRECTORY> (exports.VirtualAddress);
    // Holds relative addresses of strings, so each name takes a second at(). Functions exported by
    // ordinal alone have no entry here.
    const auto* nameAddresses = &at<DWORD> (table.AddressOfNames);

    for (DWORD i = 0; i < table.NumberOfNames; ++i)
        names.emplace_back (&at<char> (nameAddresses[i]));

    return names;
}

std::vector<std::string> ModuleImage::sectionNames() const
{
    const auto& fileHeader = headers().FileHeader;
    // The section headers follow the optional header, whose length the file header states.
    const auto* section = reinterpret_cast<const IMAGE_SECTION_HEADER*> (
        reinterpret_cast<const unsigned char*> (&headers().OptionalHeader) + fileHeader.SizeOfOptionalHeader);
    std::vector<std::string> names;

    for (WORD i = 0; i < fileHeader.NumberOfSections; ++i, ++section)
    {
        const auto* name = reinterpret_cast<const char*> (section->Name);
        // A name that fills all 8 bytes has no terminator, so the length is capped; ".text" gives
        // 5.
        names.emplace_back (name, strnlen (name, IMAGE_SIZEOF_SHORT_NAME));
    }

    return names;
}

bool ModuleImage::hasSymbolTable() const
{
    const auto& fileHeader = headers().FileHeader;
    return fileHeader.PointerToSymbolTable != 0 || fileHeader.NumberOfSymbols != 0;
}
