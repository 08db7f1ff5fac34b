#include "platform/MessageThread.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace platform
{
struct MessageThread::Running
{
    std::thread thread;
    juce::WaitableEvent started;
};

MessageThread& MessageThread::get()
{
    // Destroyed when the library is unloaded (or the process exits), before JUCE's own statics,
    // because it is constructed after them.
    static MessageThread messageThread;
    return messageThread;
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

        // JUCE's singletons (desktop, timer thread, fonts) expect to be torn down on the thread
        // that used them.
        juce::shutdownJuce_GUI();
    });

    running->started.wait();
}

MessageThread::~MessageThread()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
    running->thread.join();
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
