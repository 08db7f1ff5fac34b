#pragma once

// Runs the message thread's pending work from inside a test, the way the host's message loop would.
// JUCE's own dispatch loop can only be stopped for good (once stopped, no message can be posted
// again in the process), so the tests step the loop themselves and never stop it.

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's one step of its message loop; JUCE 7 offers no public way to run pending messages
// without a modal loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace messageloop
{
// Runs every message that is waiting now.
inline void deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Runs messages, timers included, until the condition holds or the time is up; true if it held.
template <typename Condition>
bool runUntil (Condition&& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        deliverPendingMessages();
        juce::Thread::sleep (1);
    }

    return true;
}
} // namespace messageloop
