/*
 * Wraps dlopen, dlsym and dlclose. Loading resolves all undefined functions at once, so an
 * unresolved one fails here as a HostError, not at its first call.
 */
#include "host/DynamicLibrary.h"

#include "host/HostError.h"

#include <dlfcn.h>

namespace host
{
DynamicLibrary::DynamicLibrary (const std::string& path)
    : handle (dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle == nullptr)
        throw HostError ("cannot load library " + path + ": " + dlerror());
}

DynamicLibrary::~DynamicLibrary()
{
    dlclose (handle);
}

void* DynamicLibrary::findSymbol (const char* name) const noexcept
{
    return dlsym (handle, name);
}
} // namespace host
