#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace host
{
class EffectInstance;

// Feeds the test signal in real time, block by block, on a thread of its own until it goes, so the
// editor's meters see audio as they would in a running game.
class RealTimeFeed
{
public:
    RealTimeFeed (EffectInstance& effect, int sampleRate);
    ~RealTimeFeed();

    RealTimeFeed (const RealTimeFeed&) = delete;
    RealTimeFeed& operator= (const RealTimeFeed&) = delete;

private:
    static constexpr int numChannels = 2;
    static constexpr int blockSize = 1024;

    void run();

    EffectInstance& instance;
    const std::vector<float> signal;
    const std::chrono::microseconds blockDuration;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace host
