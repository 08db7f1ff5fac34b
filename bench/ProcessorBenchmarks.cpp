/*
 * Times the processor's block processing under several parameter settings, next to a bare feedback
 * detector for comparison. Both kinds of run copy the same noise into a work buffer, process it in
 * place and share one report, so their figures compare directly. The settings are lists of
 * parameter IDs and raw values, applied once before the processor is prepared and left alone while
 * the clock runs.
 */
#include "processor/KestrinAudioProcessor.h"
#include "processor/ParameterIDs.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

using ParameterValues = std::vector<std::pair<const char*, float>>; // ID and raw value

// The fixed seed gives every run the same noise, between -0.5 and 0.5, so differences in time do
// not come from the input.
void fillWithTestSignal (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (42);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
}

void reportPerSampleCost (benchmark::State& state)
{
    // 1000 iterations make 512000 samples per channel, or 1024000 over both. Run in 0.01 s, that
    // is about 9.8 ns each, and 10.7 s of audio, about 1067 times real time.
    const auto samplesPerChannel = static_cast<double> (state.iterations()) * blockSize;
    // kIsRate divides by the time and kInvert turns the quotient over, which leaves seconds per
    // sample.
    state.counters["ns/sample/ch"] = benchmark::Counter (samplesPerChannel * numChannels,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["xRealTime"] = benchmark::Counter (samplesPerChannel / sampleRate, benchmark::Counter::kIsRate);
}

void setRawValue (KestrinAudioProcessor& processor, const char* id, float rawValue)
{
    // The ID must name an existing parameter; the raw value is in its own units and becomes the 0
    // to 1 that the setter takes.
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

// One stereo instance at 48 kHz in 512-sample blocks, as Unity's mixer drives it.
void processBlockWith (benchmark::State& state, const ParameterValues& values)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    KestrinAudioProcessor processor;
    for (const auto& [id, value] : values)
        setRawValue (processor, id, value);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> signal (numChannels, blockSize);
    fillWithTestSignal (signal);
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Processing overwrites the buffer, so without a fresh copy each pass would work on the
        // last one's output. The copy is timed too.
        buffer.makeCopyOf (signal, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportPerSampleCost (state);
}

// The least any feedback detector of this kind costs: every sample waits for the logarithm of the
// previous output, one smoothing step and the power that sets its own gain.
struct DetectorBaselineChannel
{
    float previousOutput = 0.0f;
    float levelDb = 0.0f;

    void process (float* samples, int numSamples) noexcept
    {
        constexpr auto smoothing = 0.996299f;

        for (int i = 0; i < numSamples; ++i)
        {
            // The small offset keeps the logarithm finite: an output of 0 reads as -160 dB.
            const auto heardDb = 20.0f * std::log10 (std::abs (previousOutput) + 1e-8f);
            // Moves about 0.37 percent of the way to the heard level: from 0 towards -160 dB, the
            // first step gives about -0.59.
            levelDb = heardDb + smoothing * (levelDb - heardDb);
            previousOutput = samples[i] * std::pow (10.0f, -levelDb / 20.0f);
            samples[i] = previousOutput;
        }
    }
};

void detectorBaseline (benchmark::State& state)
{
    juce::AudioBuffer<float> signal (numChannels, blockSize);
    fillWithTestSignal (signal);
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    // Kept outside the loop, so the detectors carry their state from one block to the next.
    std::array<DetectorBaselineChannel, numChannels> channels {};

    for (auto _ : state)
    {
        buffer.makeCopyOf (signal, true);
        for (int ch = 0; ch < numChannels; ++ch) // one channel at a time
            channels[static_cast<size_t> (ch)].process (buffer.getWritePointer (ch), blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportPerSampleCost (state);
}

namespace id = ParameterIDs;

const ParameterValues defaults {};
const ParameterValues softClip { { id::clipStageOn, 1.0f } };
const ParameterValues limiter { { id::clipStageOn, 1.0f }, { id::limit, 1.0f } };
const ParameterValues softKneeAndSidechain { { id::softKnee, 1.0f }, { id::scCutoff, 120.0f }, { id::scBoostCut, 6.0f } };
const ParameterValues fullColour { { id::colour, 100.0f } };
const ParameterValues everything { { id::clipStageOn, 1.0f }, { id::limit, 1.0f }, { id::softKnee, 1.0f },
                                   { id::scCutoff, 120.0f }, { id::scBoostCut, 6.0f }, { id::colour, 100.0f } };
} // namespace

BENCHMARK (detectorBaseline);
BENCHMARK_CAPTURE (processBlockWith, defaults, defaults);
BENCHMARK_CAPTURE (processBlockWith, softClip, softClip);
BENCHMARK_CAPTURE (processBlockWith, limiter, limiter);
BENCHMARK_CAPTURE (processBlockWith, softKneeAndSidechain, softKneeAndSidechain);
BENCHMARK_CAPTURE (processBlockWith, fullColour, fullColour);
BENCHMARK_CAPTURE (processBlockWith, everything, everything);
BENCHMARK_MAIN();
