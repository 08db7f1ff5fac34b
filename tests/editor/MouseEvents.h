#pragma once

// Mouse presses delivered straight to a component, as the host's GUI exports deliver them, without
// a window or a real pointer.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mouse
{
inline juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false };
}

inline void press (juce::Component& component, juce::Point<float> position,
                   juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    component.mouseDown (eventAt (component, position, mods));
}

// A press and release at the centre; a button must be visible to take it.
inline void click (juce::Component& component)
{
    const auto centre = component.getLocalBounds().toFloat().getCentre();
    component.mouseDown (eventAt (component, centre));
    component.mouseUp (eventAt (component, centre, {}));
}
} // namespace mouse
