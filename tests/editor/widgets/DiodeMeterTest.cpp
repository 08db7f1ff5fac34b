/*
 * Drives a DiodeMeter by hand: a test sets the atomic sources, ticks the meter, then reads its
 * shown amount, its read-out text, its picture or its repaint count. The shown amount moves a
 * fraction of the way to the source on each tick, so a test that needs a steady value has to tick
 * many times first. Zones computes the positions to sample from the meter's size alone, which
 * makes the pictures a check on the layout too.
 */
#include "editor/widgets/DiodeMeter.h"

#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterTestAccess.h"

#include <gtest/gtest.h>

namespace
{
constexpr int numLamps = 10;
// Pictures that are sampled have four pixels to a unit, so a computed centre lands well inside a
// small lamp.
constexpr float scale = 4.0f;
const juce::Colour darkTrack (0xff20232a);
constexpr MeterSize smallest { "Smallest", 438, 61 };
constexpr MeterSize largest { "Largest", 1336, 96 };

struct Sources
{
    std::atomic<float> amount { 0.0f };
    std::atomic<float> power { 1.0f };
};

struct Meter
{
    // The meter keeps following these two sources after construction, so they are declared ahead
    // of it and outlive it.
    explicit Meter (MeterSize size = smallest) : meter (&sources.amount, &sources.power)
    {
        meter.setSize (size.width, size.height);
    }

    void tick (int times = 1) { MeterTestAccess::tick (meter, times); }
    float shown() const { return MeterTestAccess::shownAmount (meter); }

    // Brings the shown amount to the target from above, as a falling meter reaches it.
    void settleFromAbove (float target)
    {
        // 60 ticks bring the meter up to 1, since the gap shrinks to 0.55 of itself each time, and
        // 400 ticks let it fall, where 0.9 of the gap stays each time. Coming down leaves the
        // value at the target or a hair above it, so an amount on a rounding edge, such as 0.05
        // for one lamp, still counts as reached.
        sources.amount = 1.0f;
        tick (60);
        sources.amount = target;
        tick (400);
    }

    Sources sources;
    DiodeMeter meter;
};

// The meter's zones as its size gives them: the icon square at the left, then the lamp row over
// the bar, then the 90-wide text column after a 10-unit gap.
struct Zones
{
    float contentHeight;
    juce::Point<float> iconCentre;
    float iconRadius;
    float rowX;
    float rowWidth;
    float barCentreY;
    float lampDiameter;
    float firstLampX;

    // The formulas restate the meter's layout and do not ask the meter for it, so both have to
    // change together. Every coordinate includes the 6-unit margin on each side, hence the 12
    // taken off width and height.
    explicit Zones (MeterSize size)
    {
        const auto width = static_cast<float> (size.width) - 12.0f;
        contentHeight = static_cast<float> (size.height) - 12.0f;
        const auto iconSide = std::min (width, contentHeight);
        const auto iconGap = std::min (width - iconSide, 10.0f);
        iconCentre = { 6.0f + iconSide / 2.0f, 6.0f + contentHeight / 2.0f };
        iconRadius = 0.48f * contentHeight;
        rowX = 6.0f + iconSide + iconGap;
        // For the smallest size: 426 - 49 - 10 - 100 = 267, where the 100 is the text column with
        // its gap.
        rowWidth = width - iconSide - iconGap - 100.0f;
        // The lamps take the top 42% of the height and the gap comes out of the bar's 58%. For a
        // content height of 49 the bar is 28.42 - 6 = 22.42 high, and its centre lies at y =
        // 43.79.
        const auto gap = std::min (0.58f * contentHeight, 6.0f);
        barCentreY = 6.0f + 0.42f * contentHeight + gap + (0.58f * contentHeight - gap) / 2.0f;
        // The 18 stands for nine 2-unit gaps between ten lamps. At the smallest size (267 - 18) /
        // 10 = 24.9, so the cap of 9 applies and the lamps are centred in the row, starting at 65
        // + (267 - 108) / 2 = 144.5.
        lampDiameter = std::min ((rowWidth - 18.0f) / 10.0f, 9.0f);
        firstLampX = rowX + (rowWidth - (10.0f * lampDiameter + 18.0f)) / 2.0f;
    }

    juce::Point<float> lampCentre (int i) const
    {
        return { firstLampX + static_cast<float> (i) * (lampDiameter + 2.0f) + lampDiameter / 2.0f,
                 6.0f + 0.21f * contentHeight };
    }

    juce::Point<float> alongBar (float proportion) const { return { rowX + proportion * rowWidth, barCentreY }; }
};

int litLamps (const juce::Image& image, const Zones& zones)
{
    std::vector<juce::Point<float>> centres;

    for (int i = 0; i < numLamps; ++i)
        centres.push_back (zones.lampCentre (i));

    return countLitLamps (image, scale, centres, 12);
}
} // namespace

TEST (DiodeMeterLayout, SmallestEditorSize)
{
    const Zones zones (smallest);
    EXPECT_NEAR (zones.iconRadius, 23.52f, 1.0e-4f);
    EXPECT_NEAR (zones.rowWidth, 267.0f, 1.0e-4f);
    EXPECT_NEAR (zones.lampDiameter, 9.0f, 1.0e-4f);
}

TEST (DiodeMeterBallistics, RisesFastAndFallsSlowly)
{
    Meter m;
    m.sources.amount = 1.0f;
    // A rise covers 45% of the remaining gap per tick: 0.45, then 0.45 + 0.45 * 0.55 = 0.6975,
    // then 0.6975 + 0.45 * 0.3025 = 0.833625.
    for (const auto expected : { 0.45f, 0.6975f, 0.833625f })
    {
        m.tick();
        EXPECT_NEAR (m.shown(), expected, 1.0e-5f);
    }

    m.tick (60);
    m.sources.amount = 0.0f;
    // A fall covers 10% of the gap per tick, so each value is 0.9 of the one before.
    for (const auto expected : { 0.9f, 0.81f, 0.729f })
    {
        m.tick();
        EXPECT_NEAR (m.shown(), expected, 1.0e-5f);
    }
}

TEST (DiodeMeterBallistics, AmountsOutsideTheRangeAreHeldInsideIt)
{
    Meter m;
    // The source is limited before the smoothing: 3.0 acts as 1.0 and gives 0.45, where an
    // unlimited value would give 1.35.
    m.sources.amount = 3.0f;
    m.tick();
    EXPECT_NEAR (m.shown(), 0.45f, 1.0e-6f);

    m.tick (60);
    // Taken as 0, so one tick falls from 1 to 0.9. Without the limit it would reach 1 - 0.1 * 3 =
    // 0.7.
    m.sources.amount = -2.0f;
    m.tick();
    EXPECT_NEAR (m.shown(), 0.9f, 1.0e-5f);
}

TEST (DiodeMeterBallistics, KeepsFollowingTheAmountWhilePowerIsOff)
{
    Meter m;
    m.sources.power = 0.0f;
    m.sources.amount = 1.0f;
    m.tick();
    EXPECT_NEAR (m.shown(), 0.45f, 1.0e-6f);
}

class DiodeMeterReadout : public testing::TestWithParam<ReadoutCase>
{
};

TEST_P (DiodeMeterReadout, ShowsThePercentageWithOneDecimal)
{
    Meter m;
    m.sources.power = GetParam().powered ? 1.0f : 0.0f;
    m.settleFromAbove (GetParam().value);
    EXPECT_EQ (MeterTestAccess::readout (m.meter), juce::String (GetParam().text));
}

// With the power off the text is 0.0% whatever the amount, although the shown amount itself keeps
// moving underneath.
INSTANTIATE_TEST_SUITE_P (Amounts, DiodeMeterReadout,
                          testing::Values (ReadoutCase { 0.375f, true, "37.5%" }, ReadoutCase { 0.002f, true, "0.2%" },
                                           ReadoutCase { 1.0f, true, "100.0%" }, ReadoutCase { 0.0f, true, "0.0%" },
                                           ReadoutCase { 0.5f, false, "0.0%" }));

TEST (DiodeMeterLook, BeforeTheFirstTickItRestsPowered)
{
    Meter m;
    const Zones zones (smallest);
    const auto image = pictures::render (m.meter, scale);

    EXPECT_EQ (MeterTestAccess::readout (m.meter), juce::String ("0.0%"));
    EXPECT_EQ (litLamps (image, zones), 0);
    EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (image, zones.alongBar (0.05f), scale), darkTrack, 8));
}

struct PictureCase
{
    const char* name;
    MeterSize size;
    float amount;
    bool powered;
    int litLamps;
};

class DiodeMeterPicture : public testing::TestWithParam<PictureCase>
{
};

// Lamps lit for the amount, the bar filled as far, and the icon drawn full or dimmed.
TEST_P (DiodeMeterPicture, ShowsTheAmountOnLampsBarAndIcon)
{
    const auto& c = GetParam();
    Meter m (c.size);
    m.sources.power = c.powered ? 1.0f : 0.0f;
    m.settleFromAbove (c.amount);
    pictures::saveRender (pictures::render (m.meter));
    const auto image = pictures::render (m.meter, scale);
    const Zones zones (c.size);

    EXPECT_EQ (litLamps (image, zones), c.litLamps);

    // Halfway into where the fill would reach, and halfway through the rest of the track.
    if (c.amount > 0.1f)
    {
        // For an amount of 0.5 this samples the bar at 0.25 of its length, inside the fill. Small
        // amounts are left out because their fill is too short to sample. With the power off the
        // track must be dark even here.
        const auto insideFill = pictures::pixelAt (image, zones.alongBar (0.5f * c.amount), scale);
        EXPECT_EQ (pictures::coloursNear (insideFill, darkTrack, 8), ! c.powered);
    }

    if (c.amount < 1.0f)
    {
        // For an amount of 0.5 this is 0.75 of the length. At 1.0 no track is left, and the point
        // would sit on the bar's very end.
        const auto beyondFill = pictures::pixelAt (image, zones.alongBar (0.5f + 0.5f * c.amount), scale);
        EXPECT_TRUE (pictures::coloursNear (beyondFill, darkTrack, 8));
    }

    const auto ringTop = zones.iconCentre.translated (0.0f, -zones.iconRadius);
    const auto ring = pictures::pixelAt (image, ringTop, scale);
    // The two checks leave a band between 0x40 and 0x90 that fails for either power state, so a
    // half-dimmed ring cannot pass as full or as dimmed.
    EXPECT_EQ (ring.getAlpha() >= 0x90, c.powered) << "ring alpha " << int (ring.getAlpha());
    EXPECT_EQ (ring.getAlpha() <= 0x40, ! c.powered) << "ring alpha " << int (ring.getAlpha());
}

// The lamp count is the amount times ten, rounded with halves going up: 0.04 gives 0, 0.05 gives
// 1, and 0.25 gives 3. Power off gives none, at either size.
INSTANTIATE_TEST_SUITE_P (Amounts, DiodeMeterPicture,
                          testing::Values (PictureCase { "SmallestRest", smallest, 0.0f, true, 0 },
                                           PictureCase { "SmallestBelowOneLamp", smallest, 0.04f, true, 0 },
                                           PictureCase { "SmallestOneLamp", smallest, 0.05f, true, 1 },
                                           PictureCase { "SmallestQuarter", smallest, 0.25f, true, 3 },
                                           PictureCase { "SmallestMid", smallest, 0.5f, true, 5 },
                                           PictureCase { "SmallestFull", smallest, 1.0f, true, 10 },
                                           PictureCase { "SmallestOff", smallest, 0.5f, false, 0 },
                                           PictureCase { "LargestRest", largest, 0.0f, true, 0 },
                                           PictureCase { "LargestMid", largest, 0.5f, true, 5 },
                                           PictureCase { "LargestFull", largest, 1.0f, true, 10 },
                                           PictureCase { "LargestOff", largest, 0.5f, false, 0 }),
                          CaseName());

TEST (DiodeMeterRepaints, OnlyWhenTheAmountMovedOrThePowerChanged)
{
    Meter m;
    auto& repaints = RepaintCounter::installOn (m.meter);

    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the first tick always repaints, even at 0";
    m.tick();
    EXPECT_EQ (repaints.take(), 0) << "nothing moved";

    m.sources.amount = 0.003f; // the amount moves 0.00135, then 0.00209 in all since the last repaint
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
    m.tick();
    EXPECT_EQ (repaints.take(), 1);

    // Lets the amount settle and throws away the repaints made on the way, so that the next tick
    // has only the power change to react to.
    m.tick (400);
    repaints.take();
    m.sources.power = 0.0f;
    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the power change alone repaints";
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
}
