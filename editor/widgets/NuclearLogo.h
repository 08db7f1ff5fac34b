#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The product's emblem, an amber radiation symbol, which doubles as the clip indicator: when the
// processor's input or output clips it jumps, splits into red and cyan copies, strobes and then
// settles back over about three quarters of a second.
class NuclearLogo : public juce::Component,
                    private juce::Timer
{
public:
    // The clip flags belong to the processor, which outlives the logo. The offsets of each flash
    // come from a generator with this seed, so a new logo always jumps the same way.
    NuclearLogo (const std::atomic<bool>* inputClipSource, const std::atomic<bool>* outputClipSource,
                 juce::int64 randomSeed = 1);
    ~NuclearLogo() override;

    void paint (juce::Graphics& g) override;

    static void drawNuclearSymbol (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

    static constexpr int tickIntervalMs = 33;
    static constexpr float flashDecayPerTick = 0.045f;

private:
    friend struct NuclearLogoTestAccess;

    void timerCallback() override;
    void startFlash();
    void drawFlashCopy (juce::Graphics& g, juce::Point<float> centre, float radius, float stretch, juce::Colour colour) const;

    const std::atomic<bool>* inputClipSource;
    const std::atomic<bool>* outputClipSource;
    float flash = 0.0f;
    float jitterX = 0.0f;
    float jitterY = 0.0f;
    int flashFrame = 0;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NuclearLogo)
};
