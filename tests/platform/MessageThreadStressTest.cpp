// Threads meeting in the library as they do under Unity: the audio thread processing, the main
// thread sending GUI events and render requests, another thread changing parameters, while the
// library's message thread paints and runs timers. Built under ThreadSanitizer too.

#include "host/EditorView.h"
#include "host/EffectInstance.h"
#include "host/TestSignal.h"
#include "host/UnityPluginLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr std::uint32_t sampleRate = 48000;
constexpr std::uint32_t dspBufferSize = 512;

// Under ThreadSanitizer every paint costs a hundred times more; a fifth of the events still meets
// every thread with every other, which is what it looks for.
#if defined(__SANITIZE_THREAD__)
constexpr int numGuiEvents = 800;
#else
constexpr int numGuiEvents = 4000;
#endif

class AudioThread
{
public:
    explicit AudioThread (host::EffectInstance& instance)
        : signal (host::makeTestSignal (static_cast<int> (sampleRate), 2, 4096)),
          thread ([this, &instance]
          {
              std::vector<float> out (signal.size());
              while (! stopping)
              {
                  instance.process (signal.data(), out.data(), 4096, 2);
                  ++blocks;
              }
          })
    {
    }

    ~AudioThread()
    {
        stopping = true;
        thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    const std::vector<float> signal;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace

TEST (MessageThreadStress, GuiEventsRendersAndParameterChangesFromThreeThreads)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    host::EffectInstance instance (library, sampleRate, dspBufferSize);
    const auto id = instance.editorId();
    host::EditorView view (instance);
    auto size = instance.editorSize();

    std::atomic<bool> stopping { false };
    std::atomic<int> parameterChanges { 0 };
    const AudioThread audio (instance);

    std::thread parameterThread ([&]
    {
        for (int change = 0; ! stopping; ++change)
        {
            const auto index = change % instance.numParameters();
            instance.setParameter (index, static_cast<float> (change % 101) / 100.0f);
            instance.parameterText (index);
            ++parameterChanges;

            // Faster than any automation, slow enough that the GUI calls are not starved.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // Presses, drags and releases walk the whole editor, so every widget takes some, with typing
    // into whatever read-out is open, render requests, and now and then a new size.
    for (int event = 0; event < numGuiEvents; ++event)
    {
        const auto x = static_cast<float> ((event * 37) % size[0]);
        const auto y = static_cast<float> ((event * 53) % size[1]);

        switch (event % 4)
        {
            case 0: library.mouseDown (id, x, y, 0, 0); break;
            case 1: library.mouseDrag (id, x, y + 5.0f, 0, 0); break;
            case 2: library.mouseUp (id, x, y + 5.0f, 0); break;
            default:
                if (event % 400 == 3)
                    size = view.resize (760 + (event * 7) % 940, 642 + (event * 5) % 690);
                else if (event % 64 == 3)
                    library.renderCallback (id);
                else
                    view.type (event % 8 == 7 ? "\r" : "7");
                break;
        }
    }

    stopping = true;
    parameterThread.join();

    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_GT (parameterChanges.load(), 0);
    EXPECT_FALSE (view.render().rgba.empty());
}

TEST (MessageThreadStress, ReleaseRightAfterARenderRequest)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);

    for (int cycle = 0; cycle < 200; ++cycle)
    {
        auto instance = std::make_unique<host::EffectInstance> (library, sampleRate, dspBufferSize);
        const auto id = instance->editorId();
        const auto [width, height] = instance->editorSize();
        std::vector<std::uint8_t> texture (static_cast<std::size_t> (width * height * 4));
        library.initialiseTexture (id, texture.data(), width, height);

        // The render request comes from a render thread of the host's, the release from its main thread.
        std::thread renderThread ([&] { library.renderCallback (id); });
        instance.reset();
        renderThread.join();
    }
}

TEST (MessageThreadStress, GuiCallsForAReleasedEditorAreDropped)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    int id = 0;
    {
        const host::EffectInstance instance (library, sampleRate, dspBufferSize);
        id = instance.editorId();
    }

    library.renderCallback (id);
    library.mouseDown (id, 1.0f, 1.0f, 0, 0);
    library.keyEvent (id, 65, 0, "a");
    library.setScreenBounds (id, 0.0f, 0.0f, 10.0f, 10.0f);

    const host::EffectInstance next (library, sampleRate, dspBufferSize);
    EXPECT_GT (next.editorSize()[0], 0);
}
