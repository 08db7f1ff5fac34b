/*
 * Keeps the calling thread's window messages flowing for a given time, alternating between
 * emptying the queue and sleeping until new input or the deadline.
 */
#include "host/MessagePump.h"

#include <windows.h>

namespace host
{
namespace
{
void dispatchWaitingMessages()
{
    MSG message;

    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE) != 0)
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
}
} // namespace

void pumpMessagesFor (std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;

    for (auto now = Clock::now(); now < end; now = Clock::now())
    {
        dispatchWaitingMessages();
        // Rounded up, because 0.4 ms cut down to 0 would make the loop spin.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds> (end - now);
        MsgWaitForMultipleObjects (0, nullptr, FALSE, static_cast<DWORD> (remaining.count()), QS_ALLINPUT);
    }

    // Handles what arrived during the last wait, and runs even for a zero duration.
    dispatchWaitingMessages();
}
} // namespace host
