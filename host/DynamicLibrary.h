#pragma once

#include <string>

namespace host
{
// A shared library loaded by path, closed again on destruction. The one place the host meets the
// operating system's loader.
class DynamicLibrary
{
public:
    explicit DynamicLibrary (const std::string& path); // throws HostError
    ~DynamicLibrary();

    // The address of an exported symbol, or null when the library has none of that name.
    void* findSymbol (const char* name) const noexcept;

    DynamicLibrary (const DynamicLibrary&) = delete;
    DynamicLibrary& operator= (const DynamicLibrary&) = delete;

private:
    void* handle;
};
} // namespace host
