#pragma once

#include <string>

namespace host
{
class EffectInstance;

// Sets a parameter from a command-line assignment "Name=Value". Name is the parameter's display
// name (any case) or its host index. Value is either normalised, "0.25n", or in the parameter's
// own terms as the library shows them: a text the library reports for some value ("Off", "8.1:1"),
// or a number, found by bisection over the values whose text reads it ("12", "5").
// Throws HostError naming the problem.
void applyParameterAssignment (EffectInstance& instance, const std::string& assignment);

// The host index of the parameter with this display name (any case) or index.
int findParameter (const EffectInstance& instance, const std::string& nameOrIndex);
} // namespace host
