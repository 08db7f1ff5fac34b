#pragma once

// Counts the repaints a component asks for, without a window to paint into: JUCE tells a component's
// cached image about every repaint of a visible component. The component owns the counter.

#include <juce_gui_basics/juce_gui_basics.h>

class RepaintCounter : public juce::CachedComponentImage
{
public:
    // Installs a counter on the component; installing it is itself a repaint, which is not counted.
    static RepaintCounter& installOn (juce::Component& component)
    {
        component.setVisible (true);
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter);
        counter->count = 0;
        return *counter;
    }

    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}
};
