/*
 * Drives a ToggleSwitch through its switch-on flicker by ticking its timer by hand, so no test
 * waits for real time. Switching on sets the first brightness at once and starts the timer;
 * further ticks walk through a fixed sequence until the lamp is fully lit and the timer stops.
 * Switching off cuts this short. Brightness, timer state and rendered pixels are checked together,
 * first for a switch on its own and then for one attached to a processor parameter.
 */
#include "editor/widgets/ToggleSwitch.h"

#include "editor/MouseEvents.h"
#include "editor/PictureCounts.h"
#include "editor/Pictures.h"
#include "processor/KestrinAudioProcessor.h"
#include "processor/ParameterIDs.h"

#include <gtest/gtest.h>

#include <memory>

// Hands out the switch as its juce::Timer base, which lets the tests query the timer and tick it
// directly.
struct ToggleSwitchTestAccess
{
    static juce::Timer& timer (ToggleSwitch& s) { return s; }
};

namespace
{
// The lamp's colour while dark, compared exactly. A faint glow at this point would already count
// as lit.
constexpr juce::uint32 unlitLamp = 0xff20232a;
const juce::Point<float> lampCentre { 12.0f, 12.0f }; // d = 8 at height 24: centred at (1.5 d, h / 2)

// The step is the number of ticks after switching on. The lamp flag is separate from the
// brightness because low levels do not light the lamp: 0.2 still shows it dark, 0.5 shows it lit.
struct FlickerStep
{
    int step;
    float brightness;
    bool lampLit;
};

class ToggleSwitchFlicker : public testing::TestWithParam<FlickerStep>
{
};

// The synchronous notification makes the switch react before this returns, so brightness and timer
// can be checked on the next line.
void switchOn (ToggleSwitch& s)
{
    s.setToggleState (true, juce::sendNotificationSync);
}

juce::Timer& timerOf (ToggleSwitch& s)
{
    return ToggleSwitchTestAccess::timer (s);
}

// The height of 24 must stay in step with lampCentre, which is worked out from it.
juce::Image picture (ToggleSwitch& s)
{
    return pictures::renderAt (s, 130, 24);
}
} // namespace

TEST_P (ToggleSwitchFlicker, EachTickShowsTheNextBrightness)
{
    ToggleSwitch toggle ("Limit");
    switchOn (toggle);
    // Zero ticks is a valid case: it shows the brightness set by switching on, before the timer
    // has fired.
    pictures::tick (timerOf (toggle), GetParam().step);

    EXPECT_FLOAT_EQ (toggle.getBrightness(), GetParam().brightness);

    const auto image = picture (toggle);
    pictures::saveRender (image);
    const auto lamp = pictures::pixelAt (image, lampCentre);

    if (GetParam().lampLit)
    {
        EXPECT_NE (lamp.getARGB(), unlitLamp);
        // Being different from the dark colour is not enough; a lit lamp must also be clearly red.
        EXPECT_GT (lamp.getRed(), 2 * lamp.getGreen());
    }
    else
    {
        EXPECT_EQ (lamp.getARGB(), unlitLamp);
    }
}

// Steps 9 and 10 are both at full brightness, so these cases cannot tell whether the sequence has
// ended. The timer check in FlickerEndsFullyLitAndStopsTheTimer does that.
INSTANTIATE_TEST_SUITE_P (SwitchOn, ToggleSwitchFlicker,
                          testing::Values (FlickerStep { 0, 0.1f, false }, FlickerStep { 1, 0.85f, true },
                                           FlickerStep { 2, 0.05f, false }, FlickerStep { 3, 0.6f, true },
                                           FlickerStep { 4, 1.0f, true }, FlickerStep { 5, 0.2f, false },
                                           FlickerStep { 6, 0.75f, true }, FlickerStep { 7, 1.0f, true },
                                           FlickerStep { 8, 0.5f, true }, FlickerStep { 9, 1.0f, true },
                                           FlickerStep { 10, 1.0f, true }));

TEST (ToggleSwitch, StartsDarkWithNoTimer)
{
    ToggleSwitch toggle ("Limit");
    EXPECT_FALSE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.0f);

    const auto image = picture (toggle);
    pictures::saveRender (image);
    EXPECT_EQ (pictures::pixelAt (image, lampCentre).getARGB(), unlitLamp);
}

TEST (ToggleSwitch, FlickerEndsFullyLitAndStopsTheTimer)
{
    ToggleSwitch toggle ("Limit");
    switchOn (toggle);
    EXPECT_TRUE (timerOf (toggle).isTimerRunning());
    // An interval of 33 ms is about 30 ticks a second, so the whole flicker takes roughly a third
    // of a second.
    EXPECT_EQ (timerOf (toggle).getTimerInterval(), 33);

    // Ten ticks reach the last brightness with the timer still running. It takes one more tick,
    // the eleventh, to find the sequence finished and stop.
    pictures::tick (timerOf (toggle), 10);
    EXPECT_TRUE (timerOf (toggle).isTimerRunning());
    pictures::tick (timerOf (toggle));
    EXPECT_FALSE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 1.0f);

    const auto image = picture (toggle);
    pictures::saveRender (image);
    EXPECT_NE (pictures::pixelAt (image, lampCentre).getARGB(), unlitLamp);
}

TEST (ToggleSwitch, SwitchingOffMidFlickerDarkensAtOnceAndOnAgainRestarts)
{
    ToggleSwitch toggle ("Limit");
    switchOn (toggle);
    // Four ticks bring the brightness to 1.0, so the drop to 0 below is a full one, made without a
    // tick.
    pictures::tick (timerOf (toggle), 4);

    toggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.0f);
    EXPECT_EQ (pictures::pixelAt (picture (toggle), lampCentre).getARGB(), unlitLamp);

    // Back at 0.1 and then 0.85, the first two values: the position in the sequence is reset and
    // does not resume after step 4.
    switchOn (toggle);
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.1f);
    pictures::tick (timerOf (toggle));
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.85f);
}

TEST (ToggleSwitch, FollowsItsParameterBothWaysAndFlickersForTheHost)
{
    KestrinAudioProcessor processor;
    auto* limit = processor.parameters.getParameter (ParameterIDs::limit);
    ToggleSwitch toggle ("Limit");
    toggle.setVisible (true);
    toggle.setSize (130, 24);
    // Created after the toggle and so destroyed before it, which matters because the attachment
    // refers to the button.
    auto attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor.parameters, ParameterIDs::limit, toggle);

    // A ButtonAttachment passes a change on at once when it is made on the message thread, so the
    // toggle can be checked without running a message loop.
    limit->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.1f);

    limit->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.0f);

    // The other direction: the click flips the toggle, and the attachment writes the new state to
    // the parameter.
    mouse::click (toggle);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_FLOAT_EQ (limit->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.1f);

    mouse::click (toggle);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FLOAT_EQ (limit->getValue(), 0.0f);
}

TEST (ToggleSwitch, AttachmentsFirstUpdateFlickersWhenTheParameterIsOn)
{
    KestrinAudioProcessor processor;
    // Set before the attachment exists, so the toggle can learn of it only from the update the
    // attachment sends while being constructed.
    processor.parameters.getParameter (ParameterIDs::softKnee)->setValueNotifyingHost (1.0f);
    ToggleSwitch toggle ("Soft");

    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.parameters, ParameterIDs::softKnee, toggle);

    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (timerOf (toggle).isTimerRunning());
    EXPECT_FLOAT_EQ (toggle.getBrightness(), 0.1f);
}

TEST (ToggleSwitch, CaptionIsDrawnInCapitals)
{
    ToggleSwitch mixedCase ("Clip On");
    ToggleSwitch capitals ("CLIP ON");
    // A control with a different last letter. It proves that the comparison notices a changed
    // caption, so zero differences above it mean something.
    ToggleSwitch other ("Clip Of");

    const auto mixed = picture (mixedCase);
    pictures::saveRender (mixed);
    const auto upper = picture (capitals);
    const auto different = picture (other);

    EXPECT_EQ (pictures::differingPixels (mixed, upper), 0);
    EXPECT_GT (pictures::differingPixels (mixed, different), 0);
}

TEST (ToggleSwitch, CaptionTurnsLightAsTheFlickerStarts)
{
    ToggleSwitch toggle ("Limit");
    // Skips the lamp by starting at x = 21 and ignores pixels that are not fully opaque, since the
    // soft edges of letters are not a reliable sample of the text colour.
    const auto brightestCaptionPixel = [&toggle] {
        const auto image = picture (toggle);
        float best = 0.0f;
        for (int y = 0; y < 24; ++y)
            for (int x = 21; x < 130; ++x)
                if (image.getPixelAt (x, y).getAlpha() == 0xff)
                    best = std::max (best, image.getPixelAt (x, y).getBrightness());
        return best;
    };

    const auto off = brightestCaptionPixel();
    switchOn (toggle);
    // Taken before any tick, at brightness 0.1 with the lamp still dark: the caption changes
    // immediately and does not follow the flicker.
    const auto on = brightestCaptionPixel();

    EXPECT_NEAR (off, juce::Colour (0xff7d8590).getBrightness(), 0.02f);
    EXPECT_NEAR (on, juce::Colour (0xffe9edf2).getBrightness(), 0.02f);
}

TEST (ToggleSwitch, HoverAddsAFaintWashOnOrOff)
{
    for (const auto on : { false, true })
    {
        ToggleSwitch toggle ("Limit");
        toggle.setToggleState (on, juce::dontSendNotification);
        const auto plain = picture (toggle);
        toggle.setState (juce::Button::buttonOver);
        const auto hovered = picture (toggle);
        pictures::saveRender (hovered, on ? "on" : "off");

        // A point near the lower right, far from the lamp, so the wash has to cover the switch's
        // body.
        const juce::Point<float> body { 110.0f, 18.0f };
        EXPECT_GT (pictures::pixelAt (hovered, body).getBrightness(), pictures::pixelAt (plain, body).getBrightness());
    }
}
