#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace platform
{
// The thread on which every call that reaches JUCE's components runs. JUCE's components are not
// thread-safe, and the host calls the library from threads of its own, so each such call is
// handed to this thread and the caller waits for it to finish.
//
// On Linux nothing pumps JUCE's messages under a host, so the library owns one thread, shared by
// all instances, that is JUCE's message thread for as long as the library is loaded. On Windows the
// host's own thread pumps them, and a call simply runs where it is made.
class MessageThread
{
public:
    // The process-wide message thread, started on first use and stopped when the library unloads.
    static MessageThread& get();

    ~MessageThread();

    // Runs work on the message thread and returns once it has finished. Called on the message
    // thread itself, it runs work at once.
    void callAndWait (const std::function<void()>& work);

    template <typename Work>
    auto call (Work&& work) -> std::invoke_result_t<Work&>
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>)
        {
            callAndWait (work);
        }
        else
        {
            std::invoke_result_t<Work&> result {};
            callAndWait ([&] { result = work(); });
            return result;
        }
    }

    MessageThread (const MessageThread&) = delete;
    MessageThread& operator= (const MessageThread&) = delete;

private:
    MessageThread();

    struct Running;
    std::unique_ptr<Running> running;
};
} // namespace platform
