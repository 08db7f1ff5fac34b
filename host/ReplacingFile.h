#pragma once

#include <string>

namespace host
{
// An output file written under a temporary name beside its final one and renamed into place only
// once complete, so that a failure never leaves a partial file behind.
class ReplacingFile
{
public:
    explicit ReplacingFile (std::string finalPath);
    ~ReplacingFile(); // removes the temporary file unless committed

    const std::string& temporaryPath() const noexcept { return temporary; }
    void commit(); // throws HostError

    ReplacingFile (const ReplacingFile&) = delete;
    ReplacingFile& operator= (const ReplacingFile&) = delete;

private:
    std::string destination;
    std::string temporary;
    bool committed = false;
};
} // namespace host
