/*
 * Exercises ABSwitch as a mouse target and as a picture. Parameterised presses check which half is
 * passed to onChange, and renders check which plate is lit for each value of isB. A press only
 * reports the half: isB stays as it was, so the picture changes when the owner sets the flag, not
 * when the mouse goes down.
 */
#include "editor/widgets/ABSwitch.h"

#include "editor/MouseEvents.h"
#include "editor/PictureCounts.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct PressCase
{
    float x;
    juce::ModifierKeys mods;
    bool reportsB;
};

class ABSwitchPress : public testing::TestWithParam<PressCase>
{
};

// A point inside each half's lit plate, clear of its letter.
const juce::Point<float> plateA { 3.5f, 10.0f };
const juce::Point<float> plateB { 21.5f, 10.0f };

// Amber carries far more red than blue, which the unlit body does not. The channels are promoted
// to int before 0x20 is added, so the sum cannot wrap at 255.
bool looksLit (juce::Colour c)
{
    return c.getRed() > c.getBlue() + 0x20;
}

juce::Image picture (ABSwitch& ab)
{
    return pictures::renderAt (ab, 36, 20);
}
} // namespace

TEST_P (ABSwitchPress, ReportsTheHalfThatWasHit)
{
    ABSwitch ab;
    ab.setSize (36, 20);
    std::optional<bool> reported;
    ab.onChange = [&reported] (bool b) { reported = b; };

    mouse::press (ab, { GetParam().x, 10.0f }, GetParam().mods);

    ASSERT_TRUE (reported.has_value());
    EXPECT_EQ (*reported, GetParam().reportsB);
    EXPECT_FALSE (ab.isB);
}

// The width is 36, so the middle is x = 18. A press exactly there still counts as A, and 18.5 is
// already B. The last two cases show that the right button and a held shift report the half in the
// same way.
INSTANTIATE_TEST_SUITE_P (
    Halves, ABSwitchPress,
    testing::Values (PressCase { 1.0f, juce::ModifierKeys::leftButtonModifier, false },
                     PressCase { 18.0f, juce::ModifierKeys::leftButtonModifier, false },
                     PressCase { 18.5f, juce::ModifierKeys::leftButtonModifier, true },
                     PressCase { 35.0f, juce::ModifierKeys::leftButtonModifier, true },
                     PressCase { 30.0f, juce::ModifierKeys::rightButtonModifier, true },
                     PressCase { 5.0f, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier), false }));

TEST (ABSwitch, PressWithoutACallbackChangesNothing)
{
    ABSwitch ab;
    const auto before = picture (ab);
    mouse::press (ab, { 30.0f, 10.0f });
    const auto after = picture (ab);

    EXPECT_FALSE (ab.isB);
    EXPECT_EQ (pictures::differingPixels (after, before), 0);
}

TEST (ABSwitch, LightsExactlyTheLiveHalf)
{
    ABSwitch ab;
    const auto a = picture (ab);
    pictures::saveRender (a, "A");
    EXPECT_TRUE (looksLit (pictures::pixelAt (a, plateA)));
    EXPECT_FALSE (looksLit (pictures::pixelAt (a, plateB)));

    ab.isB = true;
    const auto b = picture (ab);
    pictures::saveRender (b, "B");
    EXPECT_FALSE (looksLit (pictures::pixelAt (b, plateA)));
    EXPECT_TRUE (looksLit (pictures::pixelAt (b, plateB)));
}

TEST (ABSwitch, LitPlateIsInsetTwoPixels)
{
    ABSwitch ab;
    ab.isB = true;
    // paint is called directly, so the size is set first. The B half covers x 18..36 and the inset
    // leaves 20..34; at four pixels a unit those edges fall at 80 and 136, fine enough to probe
    // just either side.
    const auto image = pictures::draw (36, 20, [&ab] (juce::Graphics& g) { ab.setSize (36, 20); ab.paint (g); }, 4.0f);

    // The plate spans x 20..34; its outline is amber, the body just outside it is not.
    EXPECT_TRUE (looksLit (pictures::pixelAt (image, { 20.05f, 10.0f }, 4.0f)));
    EXPECT_FALSE (looksLit (pictures::pixelAt (image, { 19.3f, 10.0f }, 4.0f)));
    EXPECT_TRUE (looksLit (pictures::pixelAt (image, { 33.95f, 10.0f }, 4.0f)));
    EXPECT_FALSE (looksLit (pictures::pixelAt (image, { 34.7f, 10.0f }, 4.0f)));
}
