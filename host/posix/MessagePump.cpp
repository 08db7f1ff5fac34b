/*
 * Waits out the duration by sleeping; no messages are dispatched here.
 */
#include "host/MessagePump.h"

#include <thread>

namespace host
{
void pumpMessagesFor (std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for (duration);
}
} // namespace host
