#include "processor/JuceCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Two values and whether they count as equal, whichever comes first.
struct ComparisonCase
{
    float a;
    float b;
    bool equal;
};

class ApproximatelyEqualTest : public testing::TestWithParam<ComparisonCase>
{
};

// For a float, min() is the smallest positive normal number, not the most negative value. It is
// the absolute tolerance that applies near zero, where a relative one shrinks to nothing.
constexpr auto smallestNormal = std::numeric_limits<float>::min();
constexpr auto infinity = std::numeric_limits<float>::infinity();
const auto notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_P (ApproximatelyEqualTest, UsesMagnitudesForTheRelativeTolerance)
{
    EXPECT_EQ (compat::approximatelyEqual (GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ (compat::approximatelyEqual (GetParam().b, GetParam().a), GetParam().equal);
}

// Near 18 floats lie about 1.9e-6 apart and a relative tolerance of one epsilon allows about
// 2.1e-6, so one step passes and two do not. Infinity equals itself but not the largest float, and
// NaN equals nothing.
INSTANTIATE_TEST_SUITE_P (
    Values, ApproximatelyEqualTest,
    testing::Values (ComparisonCase { 1.0f, 1.0f, true },
                     ComparisonCase { 100.0f, std::nextafter (100.0f, 0.0f), true },
                     ComparisonCase { -100.0f, std::nextafter (-100.0f, 0.0f), true },
                     ComparisonCase { -18.0f, std::nextafter (-18.0f, -100.0f), true },
                     ComparisonCase { -18.0f, std::nextafter (std::nextafter (-18.0f, 0.0f), 0.0f), false },
                     ComparisonCase { -18.0f, -17.9999f, false },
                     ComparisonCase { 650.0f, 651.0f, false },
                     ComparisonCase { 0.0f, smallestNormal, true },
                     ComparisonCase { 0.0f, 2.0f * smallestNormal, false },
                     ComparisonCase { infinity, infinity, true },
                     ComparisonCase { infinity, std::numeric_limits<float>::max(), false },
                     ComparisonCase { notANumber, notANumber, false }));

#if JUCE_MAJOR_VERSION < 8
// JUCE 7 scales its tolerance by the larger signed value, so neighbouring negative values are never
// equal there; every sidechain cut setting would count as changed on every block.
TEST (ApproximatelyEqual, DiffersFromJuce7ForNegativeValues)
{
    const auto a = -6.0f;
    const auto b = std::nextafter (a, 0.0f);

    EXPECT_FALSE (juce::approximatelyEqual (a, b));
    EXPECT_TRUE (compat::approximatelyEqual (a, b));

    // For positive values the larger signed value is also the larger magnitude, so both versions
    // must agree.
    EXPECT_EQ (juce::approximatelyEqual (6.0f, std::nextafter (6.0f, 0.0f)),
               compat::approximatelyEqual (6.0f, std::nextafter (6.0f, 0.0f)));
}

// The options are turned into a juce::Font by implicit conversion, so height, style and kerning
// must all survive it, and the style must work both as a name and as a flag.
TEST (FontOptions, BecomesTheFontItDescribes)
{
    const juce::Font font = juce::FontOptions (17.0f).withStyle ("Bold").withKerningFactor (0.04f);
    EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.04f);

    const juce::Font plain = juce::FontOptions (12.0f, juce::Font::italic);
    EXPECT_FLOAT_EQ (plain.getHeight(), 12.0f);
    EXPECT_TRUE (plain.isItalic());
}
#endif
