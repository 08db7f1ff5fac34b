#pragma once

#include "processor/ChannelState.h"
#include "processor/ClipState.h"
#include "processor/SignalChain.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

// Brastel's audio processor: the 15 parameters, the signal chain, the meter values the editor
// polls, the A/B compare slots and the saved state.
class KestrinAudioProcessor : public juce::AudioProcessor,
                              private juce::Timer
{
public:
    // The clock that stamps every block and that the rest timer compares against, in milliseconds.
    using MillisecondClock = juce::uint32 (*)();

    explicit KestrinAudioProcessor (MillisecondClock clock = &juce::Time::getMillisecondCounter);
    ~KestrinAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The IDs of the parameters that the A/B slots hold: every parameter but "power".
    static const std::vector<juce::String>& getABParameterIDs();

    // Stores the live values in the live slot and applies the other slot.
    void switchABSlot();

    // The compression ratio each choice of the "ratio" parameter selects.
    static constexpr std::array<float, 9> ratioValues { 1.1f, 2.1f, 3.1f, 4.1f, 6.1f, 8.1f, 10.1f, 20.1f, 500.0f };

    // Puts the meter values back to rest when no block has started for more than 250 ms.
    void restMetersIfIdle() noexcept;

    juce::AudioProcessorValueTreeState parameters;

    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<float> clipAmount { 0.0f };
    std::atomic<float> inputLevelDb { -60.0f };
    std::atomic<float> outputLevelDb { -60.0f };
    std::atomic<bool> inputClip { false };
    std::atomic<bool> outputClip { false };

private:
    friend struct KestrinAudioProcessorTestAccess;

    // An A/B slot: parameter ID to normalised value.
    using Slot = std::map<juce::String, float>;

    void timerCallback() override;

    Slot& liveSlot() noexcept { return usingSlotB ? slotB : slotA; }
    void storeLiveValuesIn (Slot& slot) const;
    void applySlot (const Slot& slot);
    juce::ValueTree createABCompareTree() const;
    void restoreSlotsFrom (const juce::ValueTree& abCompare);
    void makeParameterValuesLegal (juce::ValueTree& state) const;

    std::atomic<juce::uint32> lastProcessMs { 0 }; // 0: no block processed yet

public:
    bool usingSlotB = false;

private:
    Slot slotA;
    Slot slotB;

    // Keeps the A/B switch and the two state functions apart, whatever threads call them; the
    // audio thread never takes it.
    juce::CriticalSection slotLock;

    std::vector<ChannelState> channelStates;
    std::vector<ClipState> clipStates;

    std::atomic<float>* inputDriveParam = nullptr;
    std::atomic<float>* ratioParam = nullptr;
    std::atomic<float>* attackParam = nullptr;
    std::atomic<float>* releaseParam = nullptr;
    std::atomic<float>* outputParam = nullptr;
    std::atomic<float>* clipDriveParam = nullptr;
    std::atomic<float>* clipStageOnParam = nullptr;
    std::atomic<float>* softKneeParam = nullptr;
    std::atomic<float>* colourParam = nullptr;
    std::atomic<float>* scCutoffParam = nullptr;
    std::atomic<float>* scBoostCutParam = nullptr;
    std::atomic<float>* scFrequencyParam = nullptr;
    std::atomic<float>* scBandwidthParam = nullptr;
    std::atomic<float>* powerParam = nullptr;
    std::atomic<float>* limitParam = nullptr;

    const MillisecondClock millisecondClock;

    BlockSettings readBlockSettings() const noexcept;
    SignalChain::BlockMeters runChain (juce::AudioBuffer<float>& buffer, const BlockSettings& settings);
    SignalChain::ChannelRun startChannel (size_t channel, juce::AudioBuffer<float>& buffer, const BlockSettings& settings);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrinAudioProcessor)
};
