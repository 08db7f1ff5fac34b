#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the meters have in common: how they read the power switch, how their shown values follow
// a source, and the frame, segments, glass and type they all draw.
namespace meters
{
// The raw "power" value counts as on only strictly above its middle, so 0.5 is off.
bool isPoweredOn (float rawPowerValue);

// One step of a follower that closes riseRate of the distance when the target is above the shown
// value and fallRate of it otherwise: fast attack, slow decay, as an analogue meter moves.
float followed (float shown, float target, float riseRate, float fallRate);

// The rectangle (inset, inset, width - 2 inset, height - 2 inset) of a component's size, never
// negative in size.
juce::Rectangle<float> insetArea (float width, float height, float inset);

// The bevelled ring: a gradient from light at the top to dark at the bottom of the component,
// stroked around its outline one unit in from the edge.
void drawBezel (juce::Graphics& g, float width, float height, float cornerSize, float thickness);

// The thin dark line that separates the bezel from what lies inside it.
void drawInnerEdge (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

// A lamp segment of a meter: lit, a glowing lamp in its colour; unlit, a dark disc with a thin
// outline, so the whole scale stays readable at rest.
void drawSegment (juce::Graphics& g, juce::Rectangle<float> square, juce::Colour colour, bool lit);

// The glass sheen confined to a rounded face.
void drawClippedGlass (juce::Graphics& g, juce::Rectangle<float> face, float cornerSize);

juce::Font boldFont (float height, float extraKerning = 0.0f);
} // namespace meters
