/*
 * Reserves a temporary path beside the destination, which the caller fills and commit() renames;
 * otherwise the destructor removes it.
 */
#include "host/ReplacingFile.h"

#include "host/HostError.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace host
{
ReplacingFile::ReplacingFile (std::string finalPath)
    : destination (std::move (finalPath))
{
    const auto path = std::filesystem::path (destination);
    // In process 42, "out.wav" becomes ".out.wav.partial-42"; the same directory keeps the rename
    // within one filesystem.
    temporary = (path.parent_path() / ("." + path.filename().string() + ".partial-" + std::to_string (getpid()))).string();
}

ReplacingFile::~ReplacingFile()
{
    if (! committed)
        std::remove (temporary.c_str());
}

void ReplacingFile::commit()
{
    std::error_code error;
    std::filesystem::rename (temporary, destination, error);

    if (error)
        throw HostError ("cannot write " + destination + ": " + error.message());

    committed = true;
}
} // namespace host
