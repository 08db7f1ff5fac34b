#include "host/DynamicLibrary.h"

#include "host/HostError.h"

#include <windows.h>

namespace host
{
namespace
{
std::wstring widePath (const std::string& utf8)
{
    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide (static_cast<std::size_t> (length > 0 ? length : 1), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}

HMODULE loadLibrary (const std::string& path)
{
    // A library that fails to load tells the host so; Windows would otherwise stop the process with
    // a dialog box nobody can answer.
    const auto previousMode = SetErrorMode (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const auto module = LoadLibraryW (widePath (path).c_str());
    const auto error = GetLastError();
    SetErrorMode (previousMode);

    if (module == nullptr)
        throw HostError ("cannot load library " + path + ": Windows error " + std::to_string (error));

    return module;
}
} // namespace

DynamicLibrary::DynamicLibrary (const std::string& path)
    : handle (loadLibrary (path))
{
}

DynamicLibrary::~DynamicLibrary()
{
    FreeLibrary (static_cast<HMODULE> (handle));
}

void* DynamicLibrary::findSymbol (const char* name) const noexcept
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
}
} // namespace host
