#pragma once

// The string IDs of Brastel's parameters, in host order. Everything that addresses a parameter
// does so through these.
namespace ParameterIDs
{
inline constexpr const char* inputDrive = "inputDrive";
inline constexpr const char* ratio = "ratio";
inline constexpr const char* attack = "attack";
inline constexpr const char* release = "release";
inline constexpr const char* output = "output";
inline constexpr const char* colour = "colour";
inline constexpr const char* clipDrive = "clipDrive";
inline constexpr const char* clipStageOn = "clipStageOn";
inline constexpr const char* softKnee = "softKnee";
inline constexpr const char* scCutoff = "scCutoff";
inline constexpr const char* scBoostCut = "scBoostCut";
inline constexpr const char* scFrequency = "scFrequency";
inline constexpr const char* scBandwidth = "scBandwidth";
inline constexpr const char* power = "power";
inline constexpr const char* limit = "limit";
} // namespace ParameterIDs
