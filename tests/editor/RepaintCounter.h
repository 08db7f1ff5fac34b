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
        auto* counter = new RepaintCounter (component);
        component.setCachedComponentImage (counter);
        counter->count = 0;
        counter->wholeCount = 0;
        return *counter;
    }

    int count = 0;
    int wholeCount = 0; // the repaints that ask for the whole component

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        ++wholeCount;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++count;
        wholeCount += area.contains (owner.getLocalBounds()) ? 1 : 0;
        return true;
    }
    void releaseResources() override {}

private:
    explicit RepaintCounter (juce::Component& component) : owner (component) {}
    juce::Component& owner;
};
