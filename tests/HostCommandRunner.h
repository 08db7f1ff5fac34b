/*
 * Runs the host program through the shell, waits for it to end, then returns its exit status and
 * the stderr text read back from a file in the scratch directory.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

// Runs brastel-host as a user would, and keeps what it said on stderr.
struct HostCommandResult
{
    int exitStatus = -1;
    std::string errors;
};

inline HostCommandResult runBrastelHost (const std::string& arguments, const std::string& scratchDirectory)
{
    const auto errorsPath = scratchDirectory + "/stderr.txt";
    const auto command = std::string (BRASTEL_HOST) + " " + arguments + " > /dev/null 2> '" + errorsPath + "'";
    const auto status = std::system (command.c_str());

    std::stringstream errors;
    errors << std::ifstream (errorsPath).rdbuf();
    // A run that did not exit normally, such as one ended by a signal, gives -1.
    return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, errors.str() };
}
