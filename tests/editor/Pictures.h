#pragma once

// Pictures of real components for the editor's tests: paint into an ARGB image with JUCE's software
// renderer, read pixels back, and keep every picture under the build folder (renders/<Suite>/<Test>.png)
// so that a person can look at each widget in each state the tests draw.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>

namespace pictures
{
// Paints with JUCE's software renderer. A scale above 1 draws the same logical picture with more
// pixels, so that a thin line covers whole pixels at its centre and its colour can be read exactly.
inline juce::Image draw (int width, int height, const std::function<void (juce::Graphics&)>& paint, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (width) * scale),
                       juce::roundToInt (static_cast<float> (height) * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}

// Paints the component with all its children, the way its window would.
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    return draw (component.getWidth(), component.getHeight(),
                 [&component] (juce::Graphics& g) { component.paintEntireComponent (g, false); }, scale);
}

inline juce::Image renderAt (juce::Component& component, int width, int height, float scale = 1.0f)
{
    component.setSize (width, height);
    return render (component, scale);
}

// The pixel under a point given in the picture's logical (unscaled) coordinates.
inline juce::Colour pixelAt (const juce::Image& image, juce::Point<float> logical, float scale = 1.0f)
{
    return image.getPixelAt (static_cast<int> (logical.x * scale), static_cast<int> (logical.y * scale));
}

inline juce::File renderFolder()
{
    return juce::File (BRASTEL_RENDER_DIR);
}

// Writes the picture as renders/<Suite>/<Test>.png, or <Test>-<variant>.png when one test draws several.
inline juce::File saveRender (const juce::Image& image, const juce::String& variant = {})
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto suite = juce::String (test->test_suite_name()).replaceCharacter ('/', '.');
    auto name = juce::String (test->name()).replaceCharacter ('/', '.');

    if (variant.isNotEmpty())
        name << "-" << variant;

    auto file = renderFolder().getChildFile (suite).getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    if (juce::FileOutputStream stream (file); stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, stream);

    return file;
}

// True when every channel of actual lies within tolerance of expected.
inline testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 0)
{
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "colour 0x" << actual.toDisplayString (true) << " is not within "
                                       << tolerance << " of 0x" << expected.toDisplayString (true);
}

// Runs a widget's timer callback now, as often as asked, instead of waiting for its timer.
inline void tick (juce::Timer& timer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        timer.timerCallback();
}
} // namespace pictures
