#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
// Writes 8-bit RGBA pixels, top row first, as a PNG file, or nothing at all; throws HostError.
void writePng (const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
} // namespace host
