#include "platform/UnityClient.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cassert>

namespace
{
juce::AudioProcessor* processorCreatedByUnityClient = nullptr;
}

// JUCE's client constructs its processors through this name instead of createPluginFilter().
juce::AudioProcessor* JUCE_CALLTYPE brastelUnityClientCreatePluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE brastelUnityClientCreatePluginFilter()
{
    processorCreatedByUnityClient = createPluginFilter();
    return processorCreatedByUnityClient;
}

namespace juce
{
// JUCE's client shuts JUCE's GUI support down when its last instance is released. The message
// thread owns that support for as long as the library is loaded, so the client's request is
// ignored: the next instance finds everything still in place.
void JUCE_CALLTYPE brastelUnityClientShutdownGui();

void JUCE_CALLTYPE brastelUnityClientShutdownGui()
{
}
} // namespace juce

namespace platform
{
juce::AudioProcessor& takeProcessorCreatedByUnityClient() noexcept
{
    assert (processorCreatedByUnityClient != nullptr);
    auto& processor = *processorCreatedByUnityClient;
    processorCreatedByUnityClient = nullptr;
    return processor;
}
} // namespace platform
