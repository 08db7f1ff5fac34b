#include "platform/MessageThread.h"

#include <juce_events/juce_events.h>

#include <mutex>
#include <thread>

namespace platform
{
namespace
{
std::once_flag messageThreadStarted;
MessageThread* messageThread = nullptr;
bool processIsExiting = false;

// At process exit the library's static objects are destroyed before its unload function runs; when
// the library is unloaded with dlclose, after it. This one marks which of the two is happening.
struct ExitWatch
{
    ~ExitWatch() { processIsExiting = true; }
} exitWatch;

// Runs when the library is unloaded, before any of the library's static objects (JUCE's among
// them) is destroyed, so the thread can still shut JUCE's GUI support down cleanly. At process exit
// those objects are already gone by the time this runs; the thread is then left to end with the
// process instead of touching them.
__attribute__ ((destructor)) void stopMessageThreadOnUnload()
{
    if (! processIsExiting)
    {
        delete messageThread;
        messageThread = nullptr;
    }
}
} // namespace

struct MessageThread::Running
{
    std::thread thread;
    juce::WaitableEvent started;
};

MessageThread& MessageThread::get()
{
    std::call_once (messageThreadStarted, [] { messageThread = new MessageThread(); });
    return *messageThread;
}

MessageThread::MessageThread()
    : running (std::make_unique<Running>())
{
    running->thread = std::thread ([this]
    {
        // Creating the MessageManager here makes this thread JUCE's message thread.
        juce::initialiseJuce_GUI();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        running->started.signal();

        juce::MessageManager::getInstance()->runDispatchLoop();
    });

    running->started.wait();
}

MessageThread::~MessageThread()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
    running->thread.join();

    // JUCE's shutdown closes the system libraries it opened, which needs the loader's lock that an
    // unloading thread holds: it runs here, on the unloading thread, which takes over as JUCE's
    // message thread now that the old one has ended.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    juce::shutdownJuce_GUI();
}

void MessageThread::callAndWait (const std::function<void()>& work)
{
    juce::MessageManager::getInstance()->callFunctionOnMessageThread (
        [] (void* context) -> void*
        {
            (*static_cast<const std::function<void()>*> (context))();
            return nullptr;
        },
        const_cast<std::function<void()>*> (&work));
}
} // namespace platform
