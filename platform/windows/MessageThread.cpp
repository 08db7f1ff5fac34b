#include "platform/MessageThread.h"

namespace platform
{
// The host's own thread pumps JUCE's messages and makes the GUI calls, so a call runs where it is
// made.
struct MessageThread::Running
{
};

MessageThread& MessageThread::get()
{
    static MessageThread messageThread;
    return messageThread;
}

MessageThread::MessageThread() = default;
MessageThread::~MessageThread() = default;

void MessageThread::callAndWait (const std::function<void()>& work)
{
    work();
}
} // namespace platform
