#include "editor/widgets/VuScale.h"

#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterTestAccess.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
constexpr float scale = 3.0f;
constexpr int width = 26;
const std::vector<float> marks { 0.0f,   -0.5f,  -1.0f,  -2.0f,  -3.0f,  -4.0f,  -5.0f,  -6.0f,  -8.0f,  -10.0f,
                                 -12.0f, -14.0f, -18.0f, -24.0f, -30.0f, -36.0f, -42.0f, -48.0f, -54.0f, -60.0f };

// Where a mark's line lies: 0 dB 29 below the top, -60 dB 16 above the bottom, on the meters' curve.
float markY (int height, float db)
{
    const auto bottom = static_cast<float> (height) - 16.0f;
    return bottom - (bottom - 29.0f) * dbToMeterPosition (db, -60.0f, 0.0f);
}

// Whether bright label ink lies within a unit and a half of a height: the core of a label's digits
// when one is centred there. The lines alone are far too faint to count.
bool hasLabelInk (const juce::Image& image, float y)
{
    for (auto row = juce::roundToInt ((y - 1.5f) * scale); row <= juce::roundToInt ((y + 1.5f) * scale); ++row)
    {
        for (int column = 0; column < image.getWidth(); ++column)
        {
            const auto pixel = image.getPixelAt (column, row);
            if (pixel.getAlpha() >= 0xc0 && pixel.getRed() >= 0xc0)
                return true;
        }
    }

    return false;
}

struct LabelCase
{
    const char* name;
    int height;
    std::set<float> skipped;
};

class VuScaleLabels : public testing::TestWithParam<LabelCase>
{
};
} // namespace

TEST_P (VuScaleLabels, SkipsTheNumbersThatWouldCrowdTheLastOne)
{
    const auto& c = GetParam();
    VuScale vuScale;
    const auto image = pictures::renderAt (vuScale, width, c.height, scale);
    pictures::saveRender (pictures::render (vuScale));

    std::vector<float> drawnY;
    for (const auto db : marks)
        if (c.skipped.count (db) == 0)
            drawnY.push_back (markY (c.height, db));

    for (const auto db : marks)
    {
        const auto y = markY (c.height, db);

        if (c.skipped.count (db) == 0)
        {
            EXPECT_TRUE (hasLabelInk (image, y)) << db << " dB should be labelled";
            continue;
        }

        // A skipped mark right beside a drawn label lies under that label's own digits.
        const auto besideADrawnLabel = std::any_of (drawnY.begin(), drawnY.end(),
                                                    [y] (float other) { return std::abs (other - y) < 4.5f; });
        if (! besideADrawnLabel)
        {
            EXPECT_FALSE (hasLabelInk (image, y)) << db << " dB should be skipped";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Heights, VuScaleLabels,
    testing::Values (LabelCase { "Smallest", 582, {} }, LabelCase { "Largest", 1272, {} },
                     LabelCase { "Height300", 300, { -14.0f } },
                     LabelCase { "Height200", 200, { -2.0f, -4.0f, -6.0f, -14.0f, -18.0f, -30.0f, -42.0f, -54.0f } },
                     LabelCase { "Height150", 150,
                                 { -2.0f, -3.0f, -5.0f, -6.0f, -10.0f, -14.0f, -18.0f, -30.0f, -42.0f, -54.0f } }),
    CaseName());

TEST (VuScaleLines, EveryMarkHasItsFaintLine)
{
    VuScale vuScale;
    const auto image = pictures::renderAt (vuScale, width, 582, scale);
    const auto faintWhite = juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x2e));

    EXPECT_NEAR (markY (582, 0.0f), 29.0f, 1.0e-4f);
    EXPECT_NEAR (markY (582, -60.0f), 566.0f, 1.0e-4f);

    for (const auto db : marks)
    {
        // At the left edge, clear of the centred numbers.
        const auto pixel = pictures::pixelAt (image, { 0.5f, markY (582, db) }, scale);
        EXPECT_TRUE (pictures::coloursNear (pixel, faintWhite, 3)) << db << " dB";
    }

    const auto between = pictures::pixelAt (image, { 0.5f, 0.5f * (markY (582, -54.0f) + markY (582, -60.0f)) }, scale);
    EXPECT_EQ (between.getAlpha(), 0);
}
