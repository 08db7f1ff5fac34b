/*
 * Loops a second of test signal through an effect at real-time pace on its own thread.
 */
#include "host/RealTimeFeed.h"

#include "host/EffectInstance.h"
#include "host/TestSignal.h"

namespace host
{
// The thread is the last member, so it starts after the state run() reads exists.
RealTimeFeed::RealTimeFeed (EffectInstance& effect, int sampleRate)
    : instance (effect),
      signal (makeTestSignal (sampleRate, numChannels, sampleRate)),
      blockDuration (std::chrono::microseconds (1'000'000LL * blockSize / sampleRate)),
      thread ([this] { run(); })
{
}

RealTimeFeed::~RealTimeFeed()
{
    stopping = true;
    thread.join();
}

void RealTimeFeed::run()
{
    std::vector<float> out (static_cast<std::size_t> (blockSize * numChannels));
    const auto frames = static_cast<int> (signal.size()) / numChannels;
    auto due = std::chrono::steady_clock::now();

    // Wrapping at frames - blockSize keeps a whole block available from start.
    for (int start = 0; ! stopping; start = (start + blockSize) % (frames - blockSize))
    {
        instance.process (signal.data() + start * numChannels, out.data(), blockSize, numChannels);
        // Advancing from the previous deadline stops delays accumulating.
        due += blockDuration;
        std::this_thread::sleep_until (due);
    }
}
} // namespace host
