#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The maker's monogram: the embedded picture scaled to fit and centred, reporting every press.
class VellmarkMonogram : public juce::Component
{
public:
    // The embedded monogram, decoded once and kept in JUCE's image cache; null if it cannot be decoded.
    static juce::Image embeddedPicture();

    explicit VellmarkMonogram (juce::Image picture = embeddedPicture());
    ~VellmarkMonogram() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellmarkMonogram)
};
