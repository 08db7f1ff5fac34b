#include "processor/KestrinAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

void fillWithTestSignal (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (42);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
}

void reportPerSampleCost (benchmark::State& state)
{
    const auto samplesPerChannel = static_cast<double> (state.iterations()) * blockSize;
    state.counters["ns/sample/ch"] = benchmark::Counter (samplesPerChannel * numChannels,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["xRealTime"] = benchmark::Counter (samplesPerChannel / sampleRate, benchmark::Counter::kIsRate);
}

void processBlockAtDefaults (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    KestrinAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> signal (numChannels, blockSize);
    fillWithTestSignal (signal);
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (signal, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportPerSampleCost (state);
}
} // namespace

BENCHMARK (processBlockAtDefaults);
BENCHMARK_MAIN();
