/*
 * Draws a picture as large as the component allows without distorting it, and passes each mouse
 * press to the owner's callback.
 */
#include "editor/widgets/VellmarkMonogram.h"

#include "BrastelBinaryData.h"

#include <algorithm>

juce::Image VellmarkMonogram::embeddedPicture()
{
    return juce::ImageCache::getFromMemory (BinaryData::vellmark_monogram_png, BinaryData::vellmark_monogram_pngSize);
}

VellmarkMonogram::VellmarkMonogram (juce::Image picture) : image (std::move (picture))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

// Any button, any modifiers: the press itself is the request.
void VellmarkMonogram::mouseDown (const juce::MouseEvent&)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (onClick)
        onClick();
}

void VellmarkMonogram::paint (juce::Graphics& g)
{
    // A null image has no size, so the scale below would divide by zero.
    if (image.isNull())
        return;

    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto iw = static_cast<float> (image.getWidth());
    const auto ih = static_cast<float> (image.getHeight());
    // The tighter side decides: a 200 x 100 picture in a 50 x 50 component gets scale 0.25, is
    // drawn 50 x 25, and y = 12.5 is cut to 12.
    const auto scale = std::min (w / iw, h / ih);
    const auto drawnWidth = static_cast<int> (iw * scale);
    const auto drawnHeight = static_cast<int> (ih * scale);
    const auto x = static_cast<int> (w * 0.5f - static_cast<float> (drawnWidth) * 0.5f);
    const auto y = static_cast<int> (h * 0.5f - static_cast<float> (drawnHeight) * 0.5f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, x, y, drawnWidth, drawnHeight, 0, 0, image.getWidth(), image.getHeight());
}
