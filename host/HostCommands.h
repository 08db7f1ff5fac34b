#pragma once

#include <string>
#include <vector>

namespace host
{
// Runs one brastel-host sub-command with its arguments (the sub-command first) and returns the
// exit status. Throws HostError for bad input.
int runHostCommand (const std::vector<std::string>& arguments);

extern const char* const usage;
} // namespace host
