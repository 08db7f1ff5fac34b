/*
 * Renders a PowerButton off screen in chosen toggle and mouse states, then compares sampled
 * points, the caption's colour and whole pictures. picture() sets both states before it draws, and
 * a button can be drawn repeatedly, so a test compares two looks of one object. Sample points are
 * in logical units, while the caption scan works in raw pixel rows and so needs a picture drawn at
 * scale 1.
 */
#include "editor/widgets/PowerButton.h"

#include "editor/MouseEvents.h"
#include "editor/PictureCounts.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

namespace
{
// Compared as an exact ARGB value, so the points that expect it must be free of any blending with
// the cap or its shadow.
constexpr juce::uint32 well = 0xff050607;
const juce::Point<float> capTop { 20.0f, 7.5f };      // inside the released cap (radius 13.6), above the pressed one
const juce::Point<float> wellLeft { 5.8f, 20.0f };    // under the pressed shadow arc, outside both caps
// Render scale for the pressed test. The sample points stay logical: capTop at (20, 7.5) falls at
// pixel position (80, 30).
constexpr float fine = 4.0f;
const juce::Point<float> highlight { 15.6f, 15.4f };  // the released highlight's centre

juce::Image picture (PowerButton& button, bool on, bool pressed, int height = 56, float scale = 1.0f)
{
    button.setToggleState (on, juce::dontSendNotification);
    button.setState (pressed ? juce::Button::buttonDown : juce::Button::buttonNormal);
    return pictures::renderAt (button, 40, height, scale);
}

// The most opaque pixel of the caption strip: its colour is the caption's, whatever the coverage.
juce::Colour captionColour (const juce::Image& image)
{
    // Starting transparent and replacing on strictly greater alpha means an empty strip gives
    // alpha 0, which the no-caption test relies on.
    juce::Colour best (0x00000000);
    for (int y = 40; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}
} // namespace

TEST (PowerButton, ClicksFlipTheToggleState)
{
    PowerButton button;
    button.setVisible (true);
    button.setSize (40, 56);
    EXPECT_EQ (button.getName(), "Power");

    mouse::click (button);
    EXPECT_TRUE (button.getToggleState());
    mouse::click (button);
    EXPECT_FALSE (button.getToggleState());
}

TEST (PowerButton, LitCapIsBrightRedWithARedCaption)
{
    PowerButton button;
    const auto lit = picture (button, true, false);
    pictures::saveRender (lit);
    const auto dark = picture (button, false, false);

    const auto litCap = pictures::pixelAt (lit, capTop);
    EXPECT_GT (litCap.getRed(), 0xc0);
    // The margin over the dark cap shows that the toggle state itself changes the red, which the
    // absolute limit alone would not.
    EXPECT_GT (litCap.getRed(), pictures::pixelAt (dark, capTop).getRed() + 0x40);
    EXPECT_TRUE (pictures::coloursNear (captionColour (lit), juce::Colour (0xffff3b30), 2));
}

TEST (PowerButton, DarkCapIsDullWithAGreyCaption)
{
    PowerButton button;
    const auto dark = picture (button, false, false);
    pictures::saveRender (dark);

    const auto cap = pictures::pixelAt (dark, capTop);
    EXPECT_GT (cap.getRed(), cap.getGreen());
    EXPECT_LT (cap.getRed(), 0x80);
    EXPECT_TRUE (pictures::coloursNear (captionColour (dark), juce::Colour (0xff7d8590), 2));
}

TEST (PowerButton, PressedCapSinksWithAShadowAndAFainterHighlight)
{
    // Sinking has to look the same whether the button is on or off, so both go through identical
    // checks.
    for (const auto on : { true, false })
    {
        PowerButton button;
        const auto released = picture (button, on, false, 56, fine);
        const auto pressed = picture (button, on, true, 56, fine);
        pictures::saveRender (pressed, on ? "on" : "off");

        EXPECT_EQ (pictures::pixelAt (released, wellLeft, fine).getARGB(), well);
        EXPECT_LT (pictures::pixelAt (pressed, wellLeft, fine).getBrightness(), juce::Colour (well).getBrightness());
        // The cap covers this point when released, so finding the bare colour here shows that its
        // top edge has moved down.
        EXPECT_EQ (pictures::pixelAt (pressed, capTop, fine).getARGB(), well);
        EXPECT_LT (pictures::pixelAt (pressed, highlight, fine).getBrightness(),
                   pictures::pixelAt (released, highlight, fine).getBrightness());
    }
}

TEST (PowerButton, HoverDrawsTheReleasedPicture)
{
    PowerButton button;
    const auto released = picture (button, true, false);
    // The toggle state stays on from the first picture, leaving the mouse state as the one
    // difference.
    button.setState (juce::Button::buttonOver);
    const auto hovered = pictures::render (button);

    EXPECT_EQ (pictures::differingPixels (hovered, released), 0);
}

TEST (PowerButton, NoCaptionWhenTheStripIsFourPixelsOrLess)
{
    PowerButton button;
    // The strip starts at row 40: height 44 leaves 4 rows and no caption, height 46 leaves 6 and
    // has one.
    const auto image = picture (button, true, false, 44);
    EXPECT_EQ (captionColour (image).getAlpha(), 0);

    const auto taller = picture (button, true, false, 46);
    EXPECT_GT (captionColour (taller).getAlpha(), 0);
}
