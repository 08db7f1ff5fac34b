/*
 * Feeds a NeedleMeter from four atomics, steps its timer by hand and checks the needle value, the
 * layout rectangles, the repaint requests and rendered pixels. Tests of movement write to the
 * fixture's sources and then act on the meter in one of two ways: a tick eases the needle towards
 * its source, while a press snaps it there at once. Several tests press first, so that the ticks
 * that follow start from a known value. The needle pictures settle the meter before rendering,
 * because the pixel they sample is worked out from the needle's value.
 */
#include "editor/widgets/NeedleMeter.h"

#include "editor/Pictures.h"
#include "editor/widgets/MeterTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float powerOn = 1.0f;
const juce::Colour blue (0xff2fb6ff);
const juce::Colour amber (0xffffb000);

// The processor's values as the meter sees them.
struct Sources
{
    // The -60 dB start of input and output lies below the scale's bottom of -24, so a source that
    // a test leaves alone holds the needle at the bottom.
    std::atomic<float> input { -60.0f };
    std::atomic<float> gainReduction { 0.0f };
    std::atomic<float> output { -60.0f };
    std::atomic<float> power { powerOn };
};

// Ties a meter to sources of its own, so every test starts from fresh values and can change them
// between ticks.
struct Meter
{
    explicit Meter (int mode, bool withButtons = true)
        : meter (&sources.input, &sources.gainReduction, &sources.output, &sources.power, withButtons, mode)
    {
        // The widths leave a face of 170 pixels with buttons and 150 without; the height of 96
        // gives the 70-pixel face that alongNeedle relies on.
        meter.setSize (withButtons ? 220 : 158, 96);
    }

    // Each tick of the slow fall leaves 0.9 of the gap, so after 300 ticks far less than a
    // millionth of it remains, and the faster rise is done sooner still.
    void settle() { MeterTestAccess::tick (meter, 300); }
    float needle() const { return MeterTestAccess::needleDb (meter); }
    // Calls mouseDown directly, with no hit test in between. The centre of the face lies outside
    // the buttons, so the mode stays as it is and only the needle snaps.
    void pressFace() { pressAt (meter, MeterTestAccess::faceArea (meter).getCentre()); }
    void pressButton (int index)
    {
        // The index is also the mode number, from 0 to 2. The meter must have been built with
        // buttons, since without them these rectangles are empty.
        pressAt (meter, MeterTestAccess::modeButtons (meter)[static_cast<size_t> (index)].getCentre());
    }

    // Must stay declared before the meter, which takes the addresses of these atomics: members are
    // built in this order and destroyed in reverse, so the sources outlive the meter.
    Sources sources;
    NeedleMeter meter;
};

// Where the needle of a meter of the editor's height points, at a fraction of its length: the
// face is 70 high, so the pivot lies 68 down, centred on the face, and the needle is 31.22 long.
juce::Point<float> alongNeedle (float faceCentreX, float minDb, float maxDb, float db, float fraction)
{
    // For -9 dB on the scale from -24 to 3, t is 15 / 27 = 0.556 and the angle 6.9 degrees right
    // of upright. Values off the scale stop at 62 degrees to either side.
    const auto t = juce::jlimit (0.0f, 1.0f, (db - minDb) / (maxDb - minDb));
    const auto angle = juce::degreesToRadians (124.0f * t - 62.0f);
    const auto length = (0.78f * 0.7f * 70.0f - 7.0f) * fraction;
    // The cosine is subtracted because y grows downwards in a picture.
    return { faceCentreX + length * std::sin (angle), 68.0f - length * std::cos (angle) };
}

// The brightest blue among the pixels of an area of a picture.
int brightestBlue (const juce::Image& image, juce::Rectangle<int> area)
{
    // Taking the maximum finds the solid core of the text among its softened edges. The area is in
    // image pixels, so callers scale the meter's rectangles first; an empty area gives 0.
    auto brightest = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            brightest = std::max (brightest, static_cast<int> (image.getPixelAt (x, y).getBlue()));

    return brightest;
}
} // namespace

TEST (NeedleMeterLayout, ButtonsStandInAColumnAtTheRight)
{
    Meter m (NeedleMeter::inputMode);
    const auto buttons = MeterTestAccess::modeButtons (m.meter);

    // Inside a margin of 4 the height is 96 - 8 = 88, and a third of it is 29.333 for each button.
    // The column ends at 178 + 38 = 216, which is 4 short of the width.
    expectRectangleNear (buttons[0], { 178.0f, 4.0f, 38.0f, 29.333f });
    expectRectangleNear (buttons[1], { 178.0f, 33.333f, 38.0f, 29.333f });
    expectRectangleNear (buttons[2], { 178.0f, 62.667f, 38.0f, 29.333f });
    expectRectangleNear (MeterTestAccess::readoutArea (m.meter), { 4.0f, 74.0f, 170.0f, 18.0f });
    expectRectangleNear (MeterTestAccess::faceArea (m.meter), { 4.0f, 4.0f, 170.0f, 70.0f });
}

TEST (NeedleMeterLayout, WithoutButtonsTheFaceTakesTheWidthAndClicksPassThrough)
{
    Meter m (NeedleMeter::outputMode, false);

    expectRectangleNear (MeterTestAccess::faceArea (m.meter), { 4.0f, 4.0f, 150.0f, 70.0f });
    expectRectangleNear (MeterTestAccess::readoutArea (m.meter), { 4.0f, 74.0f, 150.0f, 18.0f });
    for (const auto& button : MeterTestAccess::modeButtons (m.meter))
        EXPECT_TRUE (button.isEmpty());

    bool meterTakesClicks = true;
    bool childrenTakeClicks = true;
    m.meter.getInterceptsMouseClicks (meterTakesClicks, childrenTakeClicks);
    EXPECT_FALSE (meterTakesClicks);
    EXPECT_FALSE (childrenTakeClicks);
}

struct StepCase
{
    const char* name;
    float from;
    float to;
    std::array<float, 3> firstTicks;
};

class NeedleMeterBallistics : public testing::TestWithParam<StepCase>
{
};

// Fast rise (0.45 of the way each tick), slow fall (0.10 of it).
TEST_P (NeedleMeterBallistics, FollowsAStepOfTheLevel)
{
    Meter m (NeedleMeter::inputMode);
    m.sources.input = GetParam().from;
    // Snaps the needle to the starting level, so the first tick below is a single step from
    // exactly that value.
    m.pressFace();
    ASSERT_FLOAT_EQ (m.needle(), GetParam().from);

    m.sources.input = GetParam().to;
    for (const auto expected : GetParam().firstTicks)
    {
        MeterTestAccess::tick (m.meter);
        EXPECT_NEAR (m.needle(), expected, 1.0e-4f);
    }
}

// Rising from -24 to 0, the first tick covers 0.45 x 24 = 10.8 and reaches -13.2, the next 0.45 x
// 13.2 = 5.94 and reaches -7.26. Falling, the first covers 0.1 x 24 = 2.4, the next 0.1 x 21.6 =
// 2.16.
INSTANTIATE_TEST_SUITE_P (Steps, NeedleMeterBallistics,
                          testing::Values (StepCase { "Rise", -24.0f, 0.0f, { -13.2f, -7.26f, -3.993f } },
                                           StepCase { "Fall", 0.0f, -24.0f, { -2.4f, -4.56f, -6.504f } }),
                          CaseName());

TEST (NeedleMeterScale, ALevelAboveTheScaleHoldsTheNeedleAtItsTop)
{
    Meter m (NeedleMeter::inputMode);
    m.sources.input = 6.0f;
    m.settle();

    EXPECT_NEAR (m.needle(), 3.0f, 1.0e-4f);
    // The tolerance above would let the needle stand slightly past the top; this bound does not.
    EXPECT_LE (m.needle(), 3.0f);
}

struct RestCase
{
    int mode;
    float restDb;
};

class NeedleMeterPowerOff : public testing::TestWithParam<RestCase>
{
};

TEST_P (NeedleMeterPowerOff, SinksSlowlyToTheRestValueOfItsMode)
{
    Meter m (GetParam().mode);
    m.sources.input = -6.0f;
    m.sources.gainReduction = 10.0f;
    m.sources.output = -3.0f;
    // The sources keep their live values through the rest of the test, so whatever the needle does
    // after this press comes from the power alone.
    m.pressFace();
    const auto live = m.needle();

    m.sources.power = 0.5f; // exactly half counts as off
    MeterTestAccess::tick (m.meter);
    // One slow step towards rest: in input mode from -6 to -6 + 0.1 x (-18) = -7.8, in gain
    // reduction mode from 10 to 9.
    EXPECT_NEAR (m.needle(), live + 0.1f * (GetParam().restDb - live), 1.0e-4f);

    m.settle();
    EXPECT_NEAR (m.needle(), GetParam().restDb, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (EachMode, NeedleMeterPowerOff,
                          testing::Values (RestCase { NeedleMeter::inputMode, -24.0f },
                                           RestCase { NeedleMeter::gainReductionMode, 0.0f },
                                           RestCase { NeedleMeter::outputMode, -24.0f }));

struct ButtonCase
{
    int button;
    float shownDb;
};

class NeedleMeterModeButton : public testing::TestWithParam<ButtonCase>
{
};

TEST_P (NeedleMeterModeButton, SwitchesTheSourceAndSnapsTheNeedleToIt)
{
    // Starts in a mode other than the button's, so that the press has to change it: the input
    // button is tried from output mode, the other two from input mode.
    Meter m (NeedleMeter::inputMode == GetParam().button ? NeedleMeter::outputMode : NeedleMeter::inputMode);
    m.sources.input = -10.0f;
    m.sources.gainReduction = 6.0f;
    m.sources.output = -30.0f; // below the scale: shown at its bottom
    m.sources.power = 0.0f;    // a press snaps whatever the power

    m.pressButton (GetParam().button);

    EXPECT_EQ (MeterTestAccess::mode (m.meter), GetParam().button);
    EXPECT_FLOAT_EQ (m.needle(), GetParam().shownDb);

    m.sources.power = powerOn;
    // Shows that the ticks follow the new source as well: if they still read the old one, the
    // needle would drift away from the value the press gave it.
    m.settle();
    EXPECT_NEAR (m.needle(), GetParam().shownDb, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (EachButton, NeedleMeterModeButton,
                          testing::Values (ButtonCase { NeedleMeter::inputMode, -10.0f },
                                           ButtonCase { NeedleMeter::gainReductionMode, 6.0f },
                                           ButtonCase { NeedleMeter::outputMode, -24.0f }));

TEST (NeedleMeterMouse, APressOnTheFaceKeepsTheModeButSnapsTheNeedle)
{
    Meter m (NeedleMeter::gainReductionMode);
    m.sources.gainReduction = 12.0f;
    MeterTestAccess::tick (m.meter);
    ASSERT_LT (m.needle(), 12.0f);

    // Installed after the tick, so that only the repaint asked for by the press is counted.
    auto& repaints = RepaintCounter::installOn (m.meter);
    m.pressFace();

    EXPECT_EQ (MeterTestAccess::mode (m.meter), NeedleMeter::gainReductionMode);
    EXPECT_FLOAT_EQ (m.needle(), 12.0f);
    EXPECT_EQ (repaints.take(), 1);
}

TEST (NeedleMeterRepaints, OnlyWhenTheNeedleMovedOrThePowerChanged)
{
    Meter m (NeedleMeter::inputMode);
    m.sources.input = 0.0f; // where the needle starts
    auto& repaints = RepaintCounter::installOn (m.meter);

    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 1) << "the first tick always repaints";
    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 0) << "nothing moved";

    m.sources.input = 0.02f; // the needle moves 0.009, then 0.014 in all since the last repaint
    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 0);
    // This step is only about 0.005, smaller than the one before that asked for nothing. The meter
    // therefore has to measure from the value it last painted, not from the previous tick.
    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 1);

    m.sources.input = -24.0f;
    m.pressFace(); // the needle now rests where power-off sends it
    MeterTestAccess::tick (m.meter);
    // Throws away the repaints caused by the press and the tick after it; the next tick must then
    // ask for none, or the power check below would prove nothing.
    repaints.take();
    MeterTestAccess::tick (m.meter);
    ASSERT_EQ (repaints.take(), 0);

    m.sources.power = 0.0f;
    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 1) << "the power change alone repaints";
    MeterTestAccess::tick (m.meter);
    EXPECT_EQ (repaints.take(), 0);
}

TEST (NeedleMeterLook, PowerOffPutsOutTheGlowAndDimsTheReadout)
{
    constexpr float scale = 2.0f;
    Meter m (NeedleMeter::inputMode);
    m.sources.input = -6.0f;
    m.settle();
    const auto on = pictures::render (m.meter, scale);
    m.sources.power = 0.0f;
    // A single tick is enough for the glow and the text to change, although the needle has barely
    // begun to sink.
    MeterTestAccess::tick (m.meter);
    const auto off = pictures::render (m.meter, scale);
    pictures::saveRender (on, "on");
    pictures::saveRender (off, "off");

    // Low in the face, clear of ticks, labels and sheen: the glow rises from the pivot's height.
    const juce::Point<float> lowInFace (14.0f, 55.0f);
    const auto body = juce::Colour (0xff121417).withAlpha (static_cast<juce::uint8> (0x8c));
    // Two translucent layers of the same colour, 0x8c under 0x73, add up to an alpha of about
    // 0xc0, so the expected face is still see-through.
    const auto face = body.overlaidWith (juce::Colour (0xff121417).withAlpha (static_cast<juce::uint8> (0x73)));
    EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (off, lowInFace, scale), face, 2));
    EXPECT_GT (pictures::pixelAt (on, lowInFace, scale).getBlue(), face.getBlue() + 10);

    // The read-out text: the full accent while on, 15 % of it while off.
    const auto readout = (MeterTestAccess::readoutArea (m.meter) * scale).toNearestInt();
    const auto dimmed = body.overlaidWith (blue.withAlpha (static_cast<juce::uint8> (0x26)));
    EXPECT_GT (brightestBlue (on, readout), 0xf0);
    EXPECT_LE (brightestBlue (off, readout), dimmed.getBlue() + 2);
}

TEST (NeedleMeterLook, TheActiveButtonIsLitBlueInEveryMode)
{
    // Gain reduction is the mode whose needle is amber, so a blue button here cannot simply be
    // following the needle's accent.
    Meter m (NeedleMeter::gainReductionMode);
    const auto image = pictures::render (m.meter);
    const auto buttons = MeterTestAccess::modeButtons (m.meter);
    const auto insideButton = [] (juce::Rectangle<float> b) { return b.getTopLeft().translated (5.0f, b.getHeight() / 2.0f); };

    const auto active = pictures::pixelAt (image, insideButton (buttons[1]));
    const auto inactive = pictures::pixelAt (image, insideButton (buttons[0]));
    EXPECT_GT (active.getBlue(), active.getRed() + 20);
    EXPECT_GT (active.getBlue(), inactive.getBlue() + 20);
}

struct PictureCase
{
    // Becomes part of the test's name through CaseName, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    bool withButtons;
    int mode;
    float input;
    float gainReduction;
    float output;
    bool powered;
};

class NeedleMeterPicture : public testing::TestWithParam<PictureCase>
{
};

// The needle points where its value lies on the scale: full accent when on, dimmed when off.
TEST_P (NeedleMeterPicture, NeedlePointsAtTheShownValue)
{
    constexpr float scale = 4.0f;
    const auto& c = GetParam();
    Meter m (c.mode, c.withButtons);
    m.sources.input = c.input;
    m.sources.gainReduction = c.gainReduction;
    m.sources.output = c.output;
    m.sources.power = c.powered ? powerOn : 0.0f;
    // With the power off this sinks the needle to its rest value, whatever the sources say.
    m.settle();
    const auto image = pictures::render (m.meter, scale);
    pictures::saveRender (image);

    const auto isGainReduction = c.mode == NeedleMeter::gainReductionMode;
    const auto minDb = isGainReduction ? 0.0f : -24.0f;
    const auto maxDb = isGainReduction ? 24.0f : 3.0f;
    const auto accent = isGainReduction ? amber : blue;
    // Uses the value the meter holds, not the source, so the point is also right when the source
    // lies off the scale or the power is off. Three quarters along is about 23 pixels from the
    // pivot.
    const auto tipward = alongNeedle (MeterTestAccess::faceArea (m.meter).getCentreX(), minDb, maxDb, m.needle(), 0.75f);
    const auto pixel = pictures::pixelAt (image, tipward, scale);

    if (c.powered)
        EXPECT_TRUE (pictures::coloursNear (pixel, accent, 24));
    else
        EXPECT_FALSE (pictures::coloursNear (pixel, accent, 80));
}

// The Rest and Full cases include sources beyond the scale: an output of -60 is drawn at -24 and
// one of 6 at 3.
INSTANTIATE_TEST_SUITE_P (
    MainStates, NeedleMeterPicture,
    testing::Values (PictureCase { "SwitchableRest", true, NeedleMeter::gainReductionMode, -60.0f, 0.0f, -60.0f, true },
                     PictureCase { "SwitchableMid", true, NeedleMeter::gainReductionMode, -9.0f, 8.0f, -9.0f, true },
                     PictureCase { "SwitchableFull", true, NeedleMeter::gainReductionMode, 3.0f, 24.0f, 3.0f, true },
                     PictureCase { "SwitchableInputMid", true, NeedleMeter::inputMode, -9.0f, 8.0f, -9.0f, true },
                     PictureCase { "SwitchableOff", true, NeedleMeter::gainReductionMode, -9.0f, 8.0f, -9.0f, false },
                     PictureCase { "OutputRest", false, NeedleMeter::outputMode, -60.0f, 0.0f, -60.0f, true },
                     PictureCase { "OutputMid", false, NeedleMeter::outputMode, -9.0f, 8.0f, -9.0f, true },
                     PictureCase { "OutputFull", false, NeedleMeter::outputMode, 3.0f, 24.0f, 6.0f, true },
                     PictureCase { "OutputOff", false, NeedleMeter::outputMode, -9.0f, 8.0f, -9.0f, false }),
    CaseName());
