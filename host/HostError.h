#pragma once

#include <stdexcept>

namespace host
{
// A problem with what the user asked for or gave: reported as one line, exit status 2.
struct HostError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace host
