/*
 * Checks how a VellmarkMonogram fits its picture into its bounds and how it answers mouse presses.
 * The fitting tests supply a solid opaque picture, render the component and take the bounds of the
 * visible pixels as the drawn area. Other tests use the built-in picture, or a null image to show
 * that presses do not depend on there being anything to draw.
 */
#include "editor/widgets/VellmarkMonogram.h"

#include "editor/MouseEvents.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

namespace
{
// The drawn rectangle is in pixels of a render at scale 1 and is compared exactly, so it also
// fixes how sizes are rounded.
struct FitCase
{
    int width;
    int height;
    juce::Rectangle<int> drawn;
};

class MonogramFit : public testing::TestWithParam<FitCase>
{
};

// An opaque stand-in of the monogram's size, so that the drawn area is exactly its opaque pixels.
juce::Image solidPicture()
{
    juce::Image picture (juce::Image::ARGB, 881, 732, false, juce::SoftwareImageType());
    picture.clear (picture.getBounds(), juce::Colour (0xff336699));
    return picture;
}

// Any alpha above zero counts, so even a faintly covered edge pixel widens the result. A fully
// transparent image gives an empty rectangle.
juce::Rectangle<int> opaqueBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}
} // namespace

TEST_P (MonogramFit, ScalesToFitAndCentres)
{
    VellmarkMonogram monogram (solidPicture());
    const auto image = pictures::renderAt (monogram, GetParam().width, GetParam().height);
    EXPECT_EQ (opaqueBounds (image), GetParam().drawn);
}

// The smaller of the two ratios sets the scale and fractions are dropped. At 150 by 34 it is 34 /
// 732, giving a width of 40.9, so 40, centred at (150 - 40) / 2 = 55. The last case enlarges: 1000
// / 881 gives a height of 830 and a top of 85.
INSTANTIATE_TEST_SUITE_P (Sizes, MonogramFit,
                          testing::Values (FitCase { 150, 34, { 55, 0, 40, 34 } }, FitCase { 120, 30, { 42, 0, 36, 30 } },
                                           FitCase { 881, 732, { 0, 0, 881, 732 } },
                                           FitCase { 1000, 1000, { 0, 85, 1000, 830 } }));

TEST (VellmarkMonogram, ZeroSizeDrawsNothing)
{
    VellmarkMonogram monogram (solidPicture());
    // Paints straight onto a fixed 20 by 20 canvas, so the component can have a zero side while
    // there is still an image to inspect.
    const auto paintAt = [&monogram] (int width, int height) {
        return pictures::draw (20, 20, [&monogram, width, height] (juce::Graphics& g) {
            monogram.setSize (width, height);
            monogram.paint (g);
        });
    };

    EXPECT_TRUE (opaqueBounds (paintAt (0, 20)).isEmpty());
    EXPECT_TRUE (opaqueBounds (paintAt (20, 0)).isEmpty());
    // A control: the same route does draw at a normal size, so the empty results above come from
    // the zero sides.
    EXPECT_FALSE (opaqueBounds (paintAt (20, 20)).isEmpty());
}

TEST (VellmarkMonogram, DrawsTheEmbeddedPictureInsideItsBox)
{
    VellmarkMonogram monogram;
    const auto image = pictures::renderAt (monogram, 150, 34, 4.0f);
    pictures::saveRender (image);

    const auto drawn = opaqueBounds (image);
    EXPECT_FALSE (drawn.isEmpty());
    // The box is the 150 by 34 fit from the size cases, times the scale of 4. The width check then
    // asks for more than half of it.
    EXPECT_TRUE (juce::Rectangle<int> (55 * 4, 0, 40 * 4, 34 * 4).contains (drawn));
    EXPECT_GT (drawn.getWidth(), 20 * 4);
}

TEST (VellmarkMonogram, EveryPressCallsOnClick)
{
    VellmarkMonogram monogram;
    monogram.setSize (150, 34);
    int clicks = 0;
    monogram.onClick = [&clicks] { ++clicks; };

    mouse::press (monogram, { 75.0f, 17.0f });
    // The second press uses the right button and lies outside the drawn picture, which starts at x
    // = 55. Both must count, so the whole component reacts to either button.
    mouse::press (monogram, { 2.0f, 2.0f }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (clicks, 2);
    EXPECT_TRUE (monogram.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
}

TEST (VellmarkMonogram, MissingPictureDrawsNothingButStillTakesPresses)
{
    VellmarkMonogram monogram { juce::Image() };
    int clicks = 0;
    monogram.onClick = [&clicks] { ++clicks; };

    EXPECT_TRUE (opaqueBounds (pictures::renderAt (monogram, 150, 34)).isEmpty());
    mouse::press (monogram, { 75.0f, 17.0f });
    EXPECT_EQ (clicks, 1);

    // No onClick is set here and no check follows: the test passes as long as the press returns
    // normally.
    VellmarkMonogram unset;
    mouse::press (unset, { 75.0f, 17.0f });
}
