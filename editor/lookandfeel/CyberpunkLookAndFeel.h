#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Brastel's look: every label as capitals on an optional dark plate, every rotary knob as a light
// cap inside a ring of ticks lit in the knob's accent. Meters, switches and panels paint themselves.
class CyberpunkLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CyberpunkLookAndFeel();

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // Knob colours that tests and widgets refer to.
    static constexpr juce::uint32 maximumYellow = 0xfff5e642;
    static constexpr juce::uint32 tickRed = 0xffff3b30;
    static constexpr int numTicks = 50;
};

// A tick's colour along the travel: the accent, turning to pure red over the top 18 %.
juce::Colour accentColourAtPosition (juce::Colour accent, float position);
