/*
 * Tests a GRMeter by setting its atomic sources, ticking it and examining the result. Unlike a
 * meter with ballistics, it takes the new value in a single tick, so no test has to wait for it to
 * settle. Row derives where the segments and the numbers below them should be, and the picture
 * tests sample or scan at those places. The repaint tests count how often a tick asks for drawing.
 */
#include "editor/widgets/GRMeter.h"

#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterTestAccess.h"

#include <gtest/gtest.h>

namespace
{
constexpr int numSegments = 36;
constexpr MeterSize smallest { "Smallest", 388, 45 };
constexpr MeterSize largest { "Largest", 1286, 45 };

struct Sources
{
    std::atomic<float> gainReduction { 0.0f };
    std::atomic<float> power { 1.0f };
};

struct Meter
{
    // The meter is given the addresses of the sources, which therefore come first in the struct
    // and are destroyed after it.
    explicit Meter (MeterSize size = smallest) : meter (&sources.gainReduction, &sources.power)
    {
        meter.setSize (size.width, size.height);
    }

    void tick (int times = 1) { MeterTestAccess::tick (meter, times); }

    Sources sources;
    GRMeter meter;
};

// The row of 36 segments and 35 two-unit gaps, at most 10 a segment, centred in the frame's inside.
struct Row
{
    float size;
    float total;
    float x0;
    float centreY;
    float labelsY;

    // Works from the size alone and repeats the meter's layout rules, with a 5-unit frame on each
    // side. Of the inner height, 62% goes to the segments and the rest to the numbers: at 45 high,
    // 0.62 * 35 = 21.7, so the numbers begin at y = 26.7.
    Row (int width, int height)
    {
        const auto innerWidth = static_cast<float> (width) - 10.0f;
        const auto barHeight = 0.62f * (static_cast<float> (height) - 10.0f);
        // The 70 is 35 gaps of 2. At 388 wide, (378 - 70) / 36 = 8.56, and the row fills the whole
        // inside. At 1286 wide the quotient is 33.5, so the cap of 10 applies and the row is 430
        // wide, starting at 5 + (1276 - 430) / 2 = 428.
        size = std::min ((innerWidth - 70.0f) / 36.0f, 10.0f);
        total = 36.0f * size + 70.0f;
        x0 = 5.0f + (innerWidth - total) / 2.0f;
        centreY = 5.0f + barHeight / 2.0f;
        labelsY = 5.0f + barHeight;
    }

    juce::Point<float> segmentCentre (int i) const
    {
        return { x0 + static_cast<float> (i) * (size + 2.0f) + size / 2.0f, centreY };
    }
};

int countLitSegments (GRMeter& meter)
{
    constexpr float scale = 4.0f;
    const Row row (meter.getWidth(), meter.getHeight());
    std::vector<juce::Point<float>> centres;

    for (int i = 0; i < numSegments; ++i)
        centres.push_back (row.segmentCentre (i));

    // Each segment is judged by the pixel at its centre, away from the gaps and edges.
    return countLitLamps (pictures::render (meter, scale), scale, centres, 12);
}

// The columns where the scale numbers' ink begins and ends, and how strong it is at most.
struct LabelInk
{
    int left = -1;
    int right = -1;
    int strongestAlpha = 0;
};

// Scans the band under the segments, leaving out the 5-unit frame so that its pixels are not taken
// for ink. With no ink found, left and right stay at -1, which fails the span checks.
LabelInk findLabelInk (GRMeter& meter)
{
    const auto image = pictures::render (meter);
    const Row row (meter.getWidth(), meter.getHeight());
    LabelInk ink;

    for (auto y = juce::roundToInt (row.labelsY); y < meter.getHeight() - 5; ++y)
    {
        for (int x = 5; x < meter.getWidth() - 5; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Taken before the threshold below, so that numbers drawn very faintly still give a
            // peak value.
            ink.strongestAlpha = std::max (ink.strongestAlpha, static_cast<int> (pixel.getAlpha()));

            // Skips the faint fringe of antialiased glyphs, which would widen the span.
            if (pixel.getAlpha() < 0x20)
                continue;

            ink.left = ink.left < 0 ? x : std::min (ink.left, x);
            // One past the last inked column, so that it compares directly with the row's right
            // edge.
            ink.right = std::max (ink.right, x + 1);
        }
    }

    return ink;
}
} // namespace

struct LitCase
{
    const char* name;
    MeterSize size;
    float gainReduction;
    bool powered;
    int litSegments;
};

class GRMeterPicture : public testing::TestWithParam<LitCase>
{
};

TEST_P (GRMeterPicture, LightsSegmentsFromTheLeftInProportion)
{
    const auto& c = GetParam();
    Meter m (c.size);
    m.sources.gainReduction = c.gainReduction;
    m.sources.power = c.powered ? 1.0f : 0.0f;
    // One tick is enough, because the meter shows the reduction at once.
    m.tick();
    pictures::saveRender (pictures::render (m.meter));

    EXPECT_EQ (countLitSegments (m.meter), c.litSegments);
}

// 36 segments over 24 dB make 1.5 a decibel, rounded to the nearest: 6 dB lights 9, 0.2 dB gives
// 0.3 and lights none, and 23.9 dB gives 35.85 and lights all 36. Values below 0 or above 24 act
// as those limits.
INSTANTIATE_TEST_SUITE_P (Reductions, GRMeterPicture,
                          testing::Values (LitCase { "SmallestRest", smallest, 0.0f, true, 0 },
                                           LitCase { "SmallestBelowOneSegment", smallest, 0.2f, true, 0 },
                                           LitCase { "SmallestNegative", smallest, -3.0f, true, 0 },
                                           LitCase { "Smallest6dB", smallest, 6.0f, true, 9 },
                                           LitCase { "Smallest12dB", smallest, 12.0f, true, 18 },
                                           LitCase { "SmallestNearFull", smallest, 23.9f, true, 36 },
                                           LitCase { "SmallestBeyondFull", smallest, 30.0f, true, 36 },
                                           LitCase { "SmallestOff", smallest, 12.0f, false, 0 },
                                           LitCase { "LargestRest", largest, 0.0f, true, 0 },
                                           LitCase { "Largest12dB", largest, 12.0f, true, 18 },
                                           LitCase { "LargestFull", largest, 24.0f, true, 36 },
                                           LitCase { "LargestOff", largest, 12.0f, false, 0 }),
                          CaseName());

TEST (GRMeterValue, ShowsTheReductionAtOnceHeldInsideTheScale)
{
    Meter m;
    // Each pair is the source and the value shown after one tick. The cases cover a value inside
    // the scale, one below it and one above it.
    for (const auto& [source, shown] : { std::pair { 7.5f, 7.5f }, std::pair { -3.0f, 0.0f }, std::pair { 30.0f, 24.0f } })
    {
        m.sources.gainReduction = source;
        m.tick();
        EXPECT_FLOAT_EQ (MeterTestAccess::shownDb (m.meter), shown);
    }
}

struct LabelSpanCase
{
    const char* name;
    MeterSize size;
    int left;
    int right;
};

class GRMeterLabels : public testing::TestWithParam<LabelSpanCase>
{
};

// The 0 starts at the row's left edge and the 24 ends at its right edge.
TEST_P (GRMeterLabels, SpanTheSegmentRow)
{
    Meter m (GetParam().size);
    m.tick();
    const auto ink = findLabelInk (m.meter);

    // The ink may begin up to two columns inside the row's edge, because a glyph has a little
    // blank space at its side, but it may not stick out.
    EXPECT_GE (ink.left, GetParam().left);
    EXPECT_LE (ink.left, GetParam().left + 2);
    EXPECT_LE (ink.right, GetParam().right);
    EXPECT_GE (ink.right, GetParam().right - 2);
    EXPECT_GE (ink.strongestAlpha, 0xf0);
}

// These are the ends of the row. At the smallest size it fills the inside, 5 to 388 - 5 = 383; at
// the largest it is 430 wide, from 428 to 858.
INSTANTIATE_TEST_SUITE_P (EditorSizes, GRMeterLabels,
                          testing::Values (LabelSpanCase { "Smallest", smallest, 5, 383 },
                                           LabelSpanCase { "Largest", largest, 428, 858 }),
                          CaseName());

TEST (GRMeterLook, PowerOffDimsTheNumbers)
{
    Meter m;
    m.sources.power = 0.0f;
    m.tick();

    // The limit is 62 of 255, whereas with the power on the strongest ink has to reach at least
    // 0xf0.
    EXPECT_LE (findLabelInk (m.meter).strongestAlpha, 0x2e + 0x10);
}

TEST (GRMeterRepaints, OnlyWhenTheValueMovedOrThePowerChanged)
{
    Meter m;
    m.sources.gainReduction = 4.0f;
    auto& repaints = RepaintCounter::installOn (m.meter);

    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the first tick always repaints";
    m.tick();
    EXPECT_EQ (repaints.take(), 0) << "nothing moved";

    m.sources.gainReduction = 4.015625f;
    m.tick();
    EXPECT_EQ (repaints.take(), 0) << "within 0.02 dB of the last repaint";
    // This is only 0.015625 from the previous tick, but 0.03125 from the value last drawn, which
    // is over the limit. Comparing with the last tick instead would let a slow drift go undrawn.
    m.sources.gainReduction = 4.03125f;
    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "measured from the last repaint, not the last tick";

    // The value stays at 4.03125, so only the step in power from 1 to 0.5 can cause this repaint.
    m.sources.power = 0.5f;
    m.tick();
    EXPECT_EQ (repaints.take(), 1) << "the power change alone repaints";
    m.tick();
    EXPECT_EQ (repaints.take(), 0);
}

TEST (GRMeterRepaints, TheFirstTickRepaintsEvenAtZero)
{
    Meter m;
    auto& repaints = RepaintCounter::installOn (m.meter);
    m.tick();
    EXPECT_EQ (repaints.take(), 1);
}
