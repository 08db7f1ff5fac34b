/*
 * Puts a LevelMeter through its layout, ballistics, read-out, clip lamp, repaints and pictures.
 * The level, clip and power come from atomics that a test sets between ticks, and time comes from
 * ManualClock, so the two-second hold of the clip lamp is tested without waiting. The clock is
 * shared by all tests, which is why those that depend on it set it before they build a meter.
 * Ticks move the level and pick up clips, while the lamp's look also depends on the clock at the
 * moment of drawing.
 */
#include "editor/widgets/LevelMeter.h"

#include "ProcessorTestAccess.h"
#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterTestAccess.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour unlitLamp (0xff20232a);
const juce::Colour clipRed (0xffff3b30);
constexpr int glassTolerance = 16; // the sheen over the well brightens what lies under it a little
constexpr int numSegments = 34;

struct Sources
{
    std::atomic<float> level { -60.0f };
    std::atomic<bool> clip { false };
    std::atomic<float> power { 1.0f };
};

struct Meter
{
    // The meter receives pointers to the sources, so they are declared before it and destroyed
    // after it. The clock is passed as a function for the meter to call.
    explicit Meter (int width = 35, int height = 568)
        : meter (&sources.level, &sources.clip, &sources.power, &ManualClock::read)
    {
        meter.setSize (width, height);
    }

    void tick (int times = 1) { MeterTestAccess::tick (meter, times); }
    void settle() { tick (400); }
    // One tick that sees the clip flag, as for a single block that clipped.
    void clipOnce()
    {
        // The flag has to be true during the tick, since that is when the meter looks at it.
        // Clearing it afterwards keeps later ticks from starting the hold again.
        sources.clip = true;
        tick();
        sources.clip = false;
    }
    juce::Point<float> lampCentre() const { return MeterTestAccess::lampArea (meter).getCentre(); }
    bool lampLooksLit() { return pictures::coloursNear (lampPixel(), clipRed, glassTolerance); }
    bool lampLooksDark() { return pictures::coloursNear (lampPixel(), unlitLamp, glassTolerance); }
    // Draws afresh on each call, so a test can move the clock and see the lamp change without a
    // tick between.
    juce::Colour lampPixel() { return pictures::pixelAt (pictures::render (meter), lampCentre()); }

    Sources sources;
    LevelMeter meter;
};

// The centre of segment i (0 at the bottom) of a meter of the given size: 34 squares with 2-unit
// gaps stacked up from the bottom of the column between the lamp strip and the read-out.
juce::Point<float> segmentCentre (int width, int height, int i)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // The lamp is 0.55 of the width, held between 10 and 22, with 10 more for the space above and
    // below it. At 35 wide that is 19.25 + 10 = 29.25.
    const auto top = std::min (h, juce::jlimit (10.0f, 22.0f, 0.55f * w) + 10.0f);
    const auto barHeight = h - top - std::min (h - top, 16.0f);
    // The 66 is 33 gaps of 2. At 35 x 568 the bar is 522.75 high, so a segment is 456.75 / 34 =
    // 13.43 high, well under the width limit of 29.
    const auto size = std::min ((barHeight - 66.0f) / 34.0f, w - 6.0f);
    const auto index = static_cast<float> (i);
    // Counts upwards from the bottom: at 35 x 568, segment 0 has its centre at 552 - 13.43 + 6.72
    // = 545.28, and segment 33 at about 35.97.
    return { w / 2.0f, top + barHeight - (index + 1.0f) * size - 2.0f * index + size / 2.0f };
}

int countLitSegments (LevelMeter& meter)
{
    // Drawn with more pixels so that each sample sits close to a segment's centre.
    constexpr float scale = 4.0f;
    std::vector<juce::Point<float>> centres;

    for (int i = 0; i < numSegments; ++i)
        centres.push_back (segmentCentre (meter.getWidth(), meter.getHeight(), i));

    return countLitLamps (pictures::render (meter, scale), scale, centres, glassTolerance);
}

void resetClock (juce::uint32 nowMs)
{
    ManualClock::nowMs = nowMs;
}
} // namespace

TEST (LevelMeterLayout, SmallestEditorSize)
{
    Meter m (35, 568);
    // The lamp is centred, (35 - 19.25) / 2 = 7.875, and lies 4 below the top. The bar begins 6
    // below the lamp and ends at 552, where the 16-high read-out takes over.
    expectRectangleNear (MeterTestAccess::lampArea (m.meter), { 7.875f, 4.0f, 19.25f, 19.25f });
    expectRectangleNear (MeterTestAccess::barArea (m.meter), { 0.0f, 29.25f, 35.0f, 522.75f });
    expectRectangleNear (MeterTestAccess::readoutArea (m.meter), { 0.0f, 552.0f, 35.0f, 16.0f });
}

TEST (LevelMeterLayout, LargestEditorSizeCapsTheLamp)
{
    Meter m (56, 1258);
    // 0.55 * 56 would be 30.8, so the limit of 22 applies and the bar starts at 22 + 10 = 32.
    expectRectangleNear (MeterTestAccess::lampArea (m.meter), { 17.0f, 4.0f, 22.0f, 22.0f });
    expectRectangleNear (MeterTestAccess::barArea (m.meter), { 0.0f, 32.0f, 56.0f, 1210.0f });
}

TEST (LevelMeterBallistics, RisesFastAndFallsSlower)
{
    Meter m;
    m.sources.level = 0.0f;
    // A rise covers 60% of the gap per tick, starting from the floor: -60 + 0.6 * 60 = -24, then
    // -24 + 0.6 * 24 = -9.6.
    for (const auto expected : { -24.0f, -9.6f, -3.84f })
    {
        m.tick();
        EXPECT_NEAR (MeterTestAccess::shownDb (m.meter), expected, 1.0e-4f);
    }

    m.settle();
    m.sources.level = -60.0f;
    // A fall covers 12% of the gap: 0 - 0.12 * 60 = -7.2, then -7.2 - 0.12 * 52.8 = -13.536.
    for (const auto expected : { -7.2f, -13.536f, -19.1117f })
    {
        m.tick();
        EXPECT_NEAR (MeterTestAccess::shownDb (m.meter), expected, 1.0e-3f);
    }
}

TEST (LevelMeterBallistics, LevelsOutsideTheRangeAreHeldInsideIt)
{
    Meter m;
    m.sources.level = 6.0f;
    m.settle();
    EXPECT_NEAR (MeterTestAccess::shownDb (m.meter), 0.0f, 1.0e-4f);
    // The tolerance above would accept a value slightly over 0, and this check does not.
    EXPECT_LE (MeterTestAccess::shownDb (m.meter), 0.0f);

    m.sources.level = -200.0f;
    m.settle();
    EXPECT_NEAR (MeterTestAccess::shownDb (m.meter), -60.0f, 1.0e-4f);
}

class LevelMeterReadout : public testing::TestWithParam<ReadoutCase>
{
};

TEST_P (LevelMeterReadout, ShowsTheLevelOrMinusInfinity)
{
    Meter m;
    m.sources.level = GetParam().value;
    m.sources.power = GetParam().powered ? 1.0f : 0.0f;
    m.settle();
    EXPECT_EQ (MeterTestAccess::readout (m.meter), juce::String (GetParam().text));
}

// The text turns into a number just above -59.5: that level still reads -INF, and -59.4 is
// printed. Power off also reads -INF, whatever the level.
INSTANTIATE_TEST_SUITE_P (Levels, LevelMeterReadout,
                          testing::Values (ReadoutCase { -60.0f, true, "-INF" }, ReadoutCase { -59.5f, true, "-INF" },
                                           ReadoutCase { -59.4f, true, "-59.4" }, ReadoutCase { -12.3f, true, "-12.3" },
                                           ReadoutCase { 0.0f, true, "0.0" }, ReadoutCase { -6.0f, false, "-INF" }));

TEST (LevelMeterClipLamp, HoldsForTwoSecondsAfterTheLastClip)
{
    resetClock (10000);
    Meter m;
    EXPECT_TRUE (m.lampLooksDark()) << "never clipped";
    auto& repaints = RepaintCounter::installOn (m.meter);
    // Uses up the repaint that the first tick makes in any case, so that the next count belongs to
    // the clip alone.
    m.tick();
    repaints.take();

    m.clipOnce();
    EXPECT_EQ (repaints.take(), 1) << "the lamp lighting repaints";

    // 1999 ms after the clip the lamp is still held, and at 2000 ms it goes out. Only that change
    // repaints, not every tick of the hold.
    resetClock (11999);
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
    resetClock (12000);
    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the lamp going out repaints";
}

class LevelMeterClipHold : public testing::TestWithParam<juce::uint32>
{
};

// Counted in the clock's unsigned arithmetic, so a clip just before the counter wraps holds as long.
TEST_P (LevelMeterClipHold, LitForTwoSecondsOnThePicture)
{
    const auto clipAt = GetParam();
    resetClock (clipAt);
    Meter m;
    m.clipOnce();
    EXPECT_TRUE (m.lampLooksLit());

    // For the later clip time this sum wraps round to 1498. The unsigned difference from the clip
    // is still 1999, whereas comparing against a precomputed end time would go wrong here.
    resetClock (clipAt + 1999u);
    EXPECT_TRUE (m.lampLooksLit());
    resetClock (clipAt + 2000u);
    EXPECT_TRUE (m.lampLooksDark());
}

INSTANTIATE_TEST_SUITE_P (ClipTimes, LevelMeterClipHold, testing::Values (5000u, 0xffffffffu - 500u));

TEST (LevelMeterClipLamp, AClickOnTheLampDismissesItUntilTheNextClip)
{
    resetClock (20000);
    Meter m;
    m.clipOnce();
    ASSERT_TRUE (m.lampLooksLit());

    pressAt (m.meter, MeterTestAccess::barArea (m.meter).getCentre());
    EXPECT_TRUE (m.lampLooksLit()) << "a click elsewhere does nothing";

    pressAt (m.meter, m.lampCentre());
    EXPECT_TRUE (m.lampLooksDark());
    // The clip flag is already false, so this tick brings no new clip. The clock has not moved
    // either, which leaves the click as the only reason for the lamp to stay dark.
    m.tick();
    EXPECT_TRUE (m.lampLooksDark()) << "dismissed while the hold would still run";

    m.sources.clip = true;
    m.tick();
    EXPECT_TRUE (m.lampLooksLit()) << "the next clip lights it again";
}

TEST (LevelMeterClipLamp, ClicksRepaintOnlyOnTheLamp)
{
    resetClock (20000);
    Meter m;
    auto& repaints = RepaintCounter::installOn (m.meter);

    pressAt (m.meter, MeterTestAccess::barArea (m.meter).getCentre());
    EXPECT_EQ (repaints.take(), 0);
    // The lamp was never lit in this test, so a press on it repaints even when there is nothing to
    // dismiss.
    pressAt (m.meter, m.lampCentre());
    EXPECT_EQ (repaints.take(), 1);
}

TEST (LevelMeterRepaints, OnlyWhenTheLevelMovedOrThePowerChanged)
{
    Meter m;
    auto& repaints = RepaintCounter::installOn (m.meter);

    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the first tick always repaints";
    m.tick();
    EXPECT_EQ (repaints.take(), 0) << "nothing moved";

    // The first tick covers 0.6 * 0.04 = 0.024 and the second adds 0.6 * 0.016 = 0.0096. Neither
    // step is enough by itself; the sum of about 0.034 since the last drawing is.
    m.sources.level = -59.96f; // the level moves 0.024, then 0.034 in all since the last repaint
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
    m.tick();
    EXPECT_EQ (repaints.take(), 1);

    // Brings the level to rest and discards the repaints this caused, leaving the power as the
    // only thing that changes next.
    m.settle();
    repaints.take();
    m.sources.power = 0.0f;
    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the power change alone repaints";
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
}

struct PictureCase
{
    const char* name;
    MeterSize size;
    float level;
    bool clip;
    bool powered;
    int litSegments;
};

class LevelMeterPicture : public testing::TestWithParam<PictureCase>
{
};

TEST_P (LevelMeterPicture, LightsTheSegmentsOfTheLevel)
{
    const auto& c = GetParam();
    // The clock stands still while the meter settles, so the hold cannot run out before the
    // picture is drawn.
    resetClock (1000);
    Meter m (c.size.width, c.size.height);
    m.sources.level = c.level;
    m.sources.clip = c.clip;
    m.sources.power = c.powered ? 1.0f : 0.0f;
    m.settle();
    pictures::saveRender (pictures::render (m.meter));

    EXPECT_EQ (countLitSegments (m.meter), c.litSegments);
    // A clip with the power off must leave the lamp dark, which the two Off cases test by setting
    // both.
    EXPECT_TRUE (c.clip && c.powered ? m.lampLooksLit() : m.lampLooksDark());
}

constexpr MeterSize smallest { "Smallest", 35, 568 };
constexpr MeterSize largest { "Largest", 56, 1258 };

// The segments are not spread evenly over the decibels. An even scale would light 48 / 60 * 34 =
// 27 segments at -12, but 13 are expected, and 27 are reached only at -1. The counts are the same
// at both sizes, because the size changes the segments' height and not their number.
INSTANTIATE_TEST_SUITE_P (
    SteadyLevels, LevelMeterPicture,
    testing::Values (PictureCase { "SmallestRest", smallest, -60.0f, false, true, 0 },
                     PictureCase { "SmallestJustAboveFloor", smallest, -59.5f, false, true, 0 },
                     PictureCase { "SmallestMinus12", smallest, -12.0f, false, true, 13 },
                     PictureCase { "SmallestMinus6", smallest, -6.0f, false, true, 20 },
                     PictureCase { "SmallestMinus1", smallest, -1.0f, false, true, 27 },
                     PictureCase { "SmallestClipping", smallest, 0.0f, true, true, 34 },
                     PictureCase { "SmallestOff", smallest, -6.0f, true, false, 0 },
                     PictureCase { "LargestRest", largest, -60.0f, false, true, 0 },
                     PictureCase { "LargestMinus12", largest, -12.0f, false, true, 13 },
                     PictureCase { "LargestClipping", largest, 0.0f, true, true, 34 },
                     PictureCase { "LargestOff", largest, -6.0f, true, false, 0 }),
    CaseName());
