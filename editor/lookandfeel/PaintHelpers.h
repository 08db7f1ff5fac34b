#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drawing pieces that the meters, switches, panels and knobs share. Each one draws into the
// graphics it is given, in its current coordinates, and leaves the last fill it set in place; none
// of them clips or keeps state between calls.

// Where a level sits along a segmented meter, 0..1: the 11 dB below -1 dB take 40 % of the travel
// so that the working range reads clearly. minDb must lie below -12 and maxDb above -1.
float dbToMeterPosition (float db, float minDb, float maxDb);

// The meter colour ramp, cyan through green, yellow and orange to red, at a proportion 0..1.
juce::Colour meterColourAt (float proportion);

void drawLamp (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour, bool lit);

// A slanted sheen over the top of a glass face, plus a faint band along its bottom edge. It reaches
// beyond the area: callers that need it confined clip first.
void drawGlassReflection (juce::Graphics& g, juce::Rectangle<float> area);

void fillPanelGradient (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

// A blurred accent glow reaching 14 units beyond the panel on every side, then a thin accent outline.
void paintPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float cornerSize);

// The size of the half-resolution glow image that paintPanelShadow blurs; empty when the panel is
// too small to give the glow any pixels, in which case paintPanelShadow draws nothing.
juce::Rectangle<int> panelGlowImageBounds (juce::Rectangle<float> area);

// The glow of paintPanelShadow before it is stretched over the panel: the panel's shape at half
// size, blurred; null when panelGlowImageBounds is empty.
juce::Image renderPanelGlow (juce::Rectangle<float> area, juce::Colour accent, float cornerSize);

void paintSideColumn (juce::Graphics& g, juce::Rectangle<float> area);

// The alpha of the side column's scanline at a line position: it depends on the absolute position,
// so the pattern is fixed to the canvas rather than to the column.
float sideColumnScanlineAlpha (float lineY);

void paintBackdrop (juce::Graphics& g, juce::Rectangle<float> area);

// A knob's accent travels as the component property "accentColour", an int holding the ARGB value.
void setAccentColour (juce::Component& component, juce::Colour colour);
juce::Colour getAccentColour (const juce::Component& component);
