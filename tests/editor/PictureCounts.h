#pragma once

// Counting pixels of the editor tests' pictures: how many differ between two pictures, and how
// many in an area pass a test.

#include "editor/Pictures.h"

namespace pictures
{
template <typename Predicate>
int pixelsWhere (const juce::Image& image, juce::Rectangle<int> area, Predicate predicate)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += predicate (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

inline int pixelsLike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    return pixelsWhere (image, area, [colour, tolerance] (juce::Colour c) { return static_cast<bool> (coloursNear (c, colour, tolerance)); });
}

inline int pixelsLike (const juce::Image& image, juce::Colour colour, int tolerance)
{
    return pixelsLike (image, image.getBounds(), colour, tolerance);
}

// Pictures of the same size compared pixel by pixel, within an area or over the whole picture.
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

inline int differingPixels (const juce::Image& a, const juce::Image& b)
{
    return differingPixels (a, b, a.getBounds());
}
} // namespace pictures
