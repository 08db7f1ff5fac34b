#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/KestrinAudioProcessor.h"

#include "MessageLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Meter values as a loud, compressed, now and then clipping passage would leave them.
void driveMeters (KestrinAudioProcessor& processor, int step)
{
    const auto phase = static_cast<float> (step) * 0.05f;
    processor.inputLevelDb = -6.0f + 5.0f * std::sin (phase);
    processor.outputLevelDb = -9.0f + 6.0f * std::sin (phase * 1.3f);
    processor.gainReductionDb = 8.0f + 6.0f * std::sin (phase * 0.7f);
    processor.clipAmount = 0.5f + 0.4f * std::sin (phase * 1.7f);
    processor.inputClip = step % 40 == 0;
    processor.outputClip = step % 55 == 0;
}

// Runs the message loop for a while, so the meters' timers have moved the meters to their values.
void letMetersMove (KestrinAudioProcessor& processor, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    for (int step = 0; juce::Time::getMillisecondCounter() < end; ++step)
    {
        driveMeters (processor, step);
        messageloop::deliverPendingMessages();
        juce::Thread::sleep (5);
    }
}

juce::Image textureSizedImage (const juce::Component& editor)
{
    return { juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType() };
}

// What JUCE's Unity client does on every render request: the whole editor, children and all, with
// the software renderer. The background cache is warm; the meters move between frames.
void fullPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    KestrinAudioProcessor processor;
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    editor->setSize (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    auto image = textureSizedImage (*editor);
    letMetersMove (processor, 300);

    int step = 0;
    for (auto _ : state)
    {
        driveMeters (processor, ++step);
        messageloop::deliverPendingMessages();
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
    }
}

// The editor's own paint right after a change of size, which renders the background again.
void backgroundAfterResize (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    KestrinAudioProcessor processor;
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));
    editor->setSize (width, height);
    auto image = textureSizedImage (*editor);

    // Two sizes a pixel apart, both inside the limits, so that every frame is the first at its size.
    const auto otherWidth = width == KestrinAudioProcessorEditor::maximumWidth ? width - 1 : width + 1;
    bool wide = false;
    for (auto _ : state)
    {
        wide = ! wide;
        editor->setSize (wide ? otherWidth : width, height);
        juce::Graphics g (image);
        editor->paint (g);
    }
}

// What the Unity client does when the host creates an effect instance, and later releases it.
// JUCE's image cache keeps the decoded pictures for the next instance while any instance holds
// them; with a cold cache every instance decodes them again, as the first one does.
void instanceWithEditor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    const auto coldImageCache = state.range (0) != 0;

    for (auto _ : state)
    {
        auto processor = std::make_unique<KestrinAudioProcessor>();
        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor->createEditor());
        processor->prepareToPlay (48000.0, 1024);
        benchmark::DoNotOptimize (editor.get());

        state.PauseTiming();
        editor.reset();
        processor.reset();
        messageloop::deliverPendingMessages();
        if (coldImageCache)
            juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK (fullPaint)->Args ({ 760, 642 })->Args ({ 1700, 1332 })->Unit (benchmark::kMillisecond);
BENCHMARK (backgroundAfterResize)->Args ({ 760, 642 })->Args ({ 1700, 1332 })->Unit (benchmark::kMillisecond);
BENCHMARK (instanceWithEditor)->ArgName ("coldImageCache")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
