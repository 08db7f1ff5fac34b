#pragma once

// A desktop for tests on a machine without a window system: a window whose peer draws nowhere but
// takes mouse and key events the way the host's GUI calls hand them to the plug-in, so that clicks
// reach components through JUCE's own mouse routing and keys reach the component with the focus.

#include "MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace headless
{
class Peer : public juce::ComponentPeer
{
public:
    explicit Peer (juce::Component& window) : juce::ComponentPeer (window, 0) {}

    juce::Rectangle<int> getBounds() const override { return bounds; }
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    bool isFocused() const override { return true; }
    bool isMinimised() const override { return false; }
    bool isFullScreen() const override { return false; }
    void* getNativeHandle() const override { return nullptr; }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setIcon (const juce::Image&) override {}
    void setMinimised (bool) override {}
    void setFullScreen (bool) override {}
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}

private:
    juce::Rectangle<int> bounds;
};

// Shows one component on the headless desktop and delivers input to it.
class Window : public juce::Component
{
public:
    explicit Window (juce::Component& contentToShow) : content (contentToShow)
    {
        setBounds (contentToShow.getLocalBounds());
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }

    ~Window() override
    {
        removeFromDesktop();
        removeChildComponent (&content);
    }

    juce::ComponentPeer* createNewPeer (int, void*) override { return new Peer (*this); }

    // A press and release of the left button at a point of the target (its centre by default).
    void click (juce::Component& target, int clicks = 1)
    {
        click (target, target.getLocalBounds().getCentre(), clicks);
    }

    void click (juce::Component& target, juce::Point<int> where, int clicks = 1)
    {
        const auto position = getLocalPoint (&target, where).toFloat();
        eventTime += 1000; // far enough from the last click not to count with it

        for (int i = 0; i < clicks; ++i)
        {
            sendMouse (position, juce::ModifierKeys::leftButtonModifier);
            sendMouse (position, juce::ModifierKeys());
        }
    }

    void type (const juce::String& text)
    {
        for (const auto character : text)
            press (juce::KeyPress (static_cast<int> (character), juce::ModifierKeys(), character));
    }

    void press (const juce::KeyPress& key)
    {
        getPeer()->handleKeyPress (key);
    }

private:
    void sendMouse (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        eventTime += 30;
        juce::ModifierKeys::currentModifiers = buttons;
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     eventTime);
    }

    juce::Component& content;

    // JUCE's mouse source outlives every window and counts clicks by these times, so they only
    // ever move forwards, across windows too.
    static inline juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace headless
