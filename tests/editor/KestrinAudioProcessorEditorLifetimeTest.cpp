// Opening and closing the editor against one processor must leave nothing of the editor behind:
// no parameter listener, attachment or timer that would fire into freed memory. Built under
// AddressSanitizer too (label "asan"), where such a leftover is a reported use after free.

#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/KestrinAudioProcessor.h"

#include "MessageLoop.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Every parameter that something in the editor listens to or polls.
constexpr const char* watchedParameters[] { "scCutoff", "scBoostCut", "scFrequency", "scBandwidth", "power", "limit" };

void changeWatchedParameters (KestrinAudioProcessor& processor, float normalised)
{
    for (const auto* id : watchedParameters)
        processor.parameters.getParameter (id)->setValueNotifyingHost (normalised);
}

// Long enough for every 33 ms timer and every pending update to have had its turn.
void runMessageLoopFor (int milliseconds)
{
    messageloop::runUntil ([] { return false; }, milliseconds);
}
} // namespace

TEST (KestrinAudioProcessorEditorLifetime, OpenAndClose100TimesLeavesNothingBehind)
{
    KestrinAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            ASSERT_NE (editor, nullptr);
            pictures::render (*editor);
            changeWatchedParameters (processor, cycle % 2 == 0 ? 0.8f : 0.2f);
        }

        changeWatchedParameters (processor, cycle % 2 == 0 ? 0.3f : 0.7f);
        runMessageLoopFor (cycle % 10 == 0 ? 60 : 5);
    }

    // The processor knows no editor any more, and still takes parameter changes.
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_NEAR (processor.parameters.getParameter ("scCutoff")->getValue(), 0.7f, 1.0e-4f);
}
