#pragma once

#include <chrono>

namespace host
{
// Lets the time pass on the host's GUI thread the way Unity's does: pumping the process's window
// messages. On Windows the library paints its editor in answer to those messages, on the thread
// that pumps them; on Linux it runs a message thread of its own, and the host's thread just waits.
void pumpMessagesFor (std::chrono::milliseconds duration);
} // namespace host
