#pragma once

#include <cmath>

// What the clip stage and its limiter remember from one sample and one block to the next.
struct ClipState
{
    float driveGain = 1.0f;      // linear gain of the clip drive
    float clipAmount = 0.0f;     // activity 0..1: a peak hold with per-sample decay
    bool limitOn = false;        // limiter instead of the tanh soft clip
    float previousSample = 0.0f; // previous output of the clip or limit curve, before the drive is divided out
    float limitCeiling = std::pow (10.0f, -0.5f / 20.0f); // -0.5 dBFS
};
