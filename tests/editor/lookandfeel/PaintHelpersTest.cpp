/*
 * Pins down the painting helpers at two levels. The pure functions for meter position, ramp
 * colour, accent property, glow size and scanline alpha are checked against tables of values. The
 * drawing functions paint into small transparent or black pictures, and single pixels are compared
 * with colours derived from the same geometry. Sampling points are chosen clear of curved or
 * blended edges where an exact colour is expected. The panel glow is compared pixel by pixel with
 * a plain JUCE convolution.
 */
#include "editor/lookandfeel/PaintHelpers.h"

#include "editor/PictureCounts.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr juce::uint32 unlitLamp = 0xff20232a;
const juce::Colour transparent (0x00000000);

struct MeterPositionCase
{
    float db;
    float expected;
};

class DbToMeterPosition : public testing::TestWithParam<MeterPositionCase>
{
};

struct RampCase
{
    float proportion;
    juce::Colour expected;
};

class MeterColourAt : public testing::TestWithParam<RampCase>
{
};

class AccentColour : public testing::TestWithParam<juce::uint32>
{
};

class UnlitLamp : public testing::TestWithParam<juce::uint32>
{
};

struct GlowCase
{
    float width;
    float height;
    int imageWidth;
    int imageHeight;
};

class PanelGlowImage : public testing::TestWithParam<GlowCase>
{
};

struct ScanlineCase
{
    float lineY;
    int alphaByte;
};

class SideColumnScanline : public testing::TestWithParam<ScanlineCase>
{
};

// The mean of the three channels from 0 to 255, ignoring alpha. Unlike Colour::getBrightness,
// which takes the largest channel as a proportion, it moves linearly when white is laid over a
// colour.
float brightness (juce::Colour c)
{
    return static_cast<float> (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
}
} // namespace

TEST_P (DbToMeterPosition, FollowsTheThreePieceCurve)
{
    EXPECT_NEAR (dbToMeterPosition (GetParam().db, -60.0f, 0.0f), GetParam().expected, 1.0e-6f);
}

// The curve is linear between (-60, 0), (-12, 0.38), (-1, 0.78) and (0, 1), and the table samples
// the middle of each piece: -6.5 is halfway from -12 to -1 and gives 0.58. Levels outside the
// range are clamped to 0 and 1.
INSTANTIATE_TEST_SUITE_P (LevelMeterRange, DbToMeterPosition,
                          testing::Values (MeterPositionCase { -60.0f, 0.0f }, MeterPositionCase { -36.0f, 0.19f },
                                           MeterPositionCase { -12.0f, 0.38f }, MeterPositionCase { -6.5f, 0.58f },
                                           MeterPositionCase { -1.0f, 0.78f }, MeterPositionCase { -0.5f, 0.89f },
                                           MeterPositionCase { 0.0f, 1.0f }, MeterPositionCase { -90.0f, 0.0f },
                                           MeterPositionCase { 6.0f, 1.0f }));

TEST (DbToMeterPositionCurve, PiecesMeetAtTheBreakpoints)
{
    // The closest float below a breakpoint falls on the lower piece, so a jump between the pieces
    // would show up as a difference here.
    EXPECT_NEAR (dbToMeterPosition (std::nextafter (-12.0f, -100.0f), -60.0f, 0.0f), dbToMeterPosition (-12.0f, -60.0f, 0.0f), 1.0e-5f);
    EXPECT_NEAR (dbToMeterPosition (std::nextafter (-1.0f, -100.0f), -60.0f, 0.0f), dbToMeterPosition (-1.0f, -60.0f, 0.0f), 1.0e-5f);
    // The breakpoints at -12 and -1 stay put when the range changes. With a top of 12, a level of
    // 6 is 7 / 13 of the way through the last piece, giving about 0.898.
    EXPECT_NEAR (dbToMeterPosition (6.0f, -48.0f, 12.0f), 0.78f + 0.22f * 7.0f / 13.0f, 1.0e-6f);
}

TEST_P (MeterColourAt, BlendsBetweenTheRampStops)
{
    EXPECT_EQ (meterColourAt (GetParam().proportion).getARGB(), GetParam().expected.getARGB());
}

// The five stops lie 0.25 apart and proportions outside 0 to 1 take the end colours. For 0.6 the
// blend starts at 0.5, and (0.6 - 0.5) / 0.25 gives 0.4.
INSTANTIATE_TEST_SUITE_P (
    Ramp, MeterColourAt,
    testing::Values (RampCase { 0.0f, juce::Colour (0xff00e5ff) }, RampCase { 0.25f, juce::Colour (0xff39ff6a) },
                     RampCase { 0.5f, juce::Colour (0xfff5e642) }, RampCase { 0.75f, juce::Colour (0xffff8c1a) },
                     RampCase { 1.0f, juce::Colour (0xffff3b30) }, RampCase { -0.4f, juce::Colour (0xff00e5ff) },
                     RampCase { 1.7f, juce::Colour (0xffff3b30) },
                     RampCase { 0.125f, juce::Colour (0xff00e5ff).interpolatedWith (juce::Colour (0xff39ff6a), 0.5f) },
                     RampCase { 0.6f, juce::Colour (0xfff5e642).interpolatedWith (juce::Colour (0xffff8c1a), 0.4f) }));

TEST_P (AccentColour, RoundTripsThroughTheComponentProperty)
{
    juce::Component knob;
    setAccentColour (knob, juce::Colour (GetParam()));

    EXPECT_EQ (getAccentColour (knob).getARGB(), GetParam());
    EXPECT_EQ (static_cast<int> (knob.getProperties()["accentColour"]), static_cast<int> (GetParam()));
}

// The property holds the colour's 32 bits as a signed int, so the values include both sides of the
// sign bit. Zero must come back as transparent black and not as the blue given when the property
// is absent.
INSTANTIATE_TEST_SUITE_P (Colours, AccentColour,
                          testing::Values (0xffffb000u, 0xff2fb6ffu, 0xffff3b30u, 0x00000000u, 0x7fffffffu, 0x80000000u));

TEST (AccentColourProperty, IsANegativeIntForOpaqueColoursAndBlueWhenAbsent)
{
    juce::Component knob;
    EXPECT_EQ (getAccentColour (knob).getARGB(), 0xff2fb6ffu);

    setAccentColour (knob, juce::Colour (0xffff3b30));
    setAccentColour (knob, juce::Colour (0xffffb000));
    EXPECT_LT (static_cast<int> (knob.getProperties()["accentColour"]), 0);
    EXPECT_EQ (getAccentColour (knob).getARGB(), 0xffffb000u);
}

TEST_P (UnlitLamp, IsDarkWhateverColourIsPassed)
{
    const auto image = pictures::draw (40, 40, [] (juce::Graphics& g) {
        // GetParam is static in GoogleTest, so the lambda can call it without capturing anything.
        drawLamp (g, { 10.0f, 10.0f, 20.0f, 20.0f }, juce::Colour (GetParam()), false);
        g.fillRect (0, 0, 4, 4); // the fill the lamp left behind
    });

    EXPECT_EQ (image.getPixelAt (20, 20).getARGB(), unlitLamp);
    EXPECT_EQ (image.getPixelAt (12, 20).getARGB(), unlitLamp);
    EXPECT_EQ (image.getPixelAt (8, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), unlitLamp);
}

INSTANTIATE_TEST_SUITE_P (Colours, UnlitLamp, testing::Values (0xffff0000u, 0xff39ff6au, 0x00000000u, 0xffffffffu));

TEST (LitLamp, GlowsBeyondItsBoundsAroundABodyInItsColourWithAHighlight)
{
    const auto red = juce::Colour (0xffff0000);
    const juce::Rectangle<float> bounds (20.0f, 20.0f, 40.0f, 40.0f); // r = 20, glow reaches 24.4
    const auto image = pictures::draw (80, 80, [&] (juce::Graphics& g) {
        drawLamp (g, bounds, red, true);
        g.fillRect (0, 0, 4, 4);
    });
    pictures::saveRender (image);

    // The pixel's centre is 21.5 units from the lamp's centre, between the body's 20 and the
    // glow's 24.4, so it shows the glow alone. The pixel at row 14 is 25.5 away and stays clear.
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (40, 18), red.withAlpha (static_cast<juce::uint8> (0x2e)), 1));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (62, 40), red.withAlpha (static_cast<juce::uint8> (0x2e)), 1));
    EXPECT_EQ (image.getPixelAt (40, 14).getAlpha(), 0);
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (40, 40), red, 6));

    const auto highlight = image.getPixelAt (34, 33); // centre (cx - 0.32 r, cy - 0.36 r)
    EXPECT_GT (highlight.getGreen(), 0xc0);
    // Opposite the highlight the body is darkened, and green at exactly zero shows that no white
    // reaches this far.
    const auto shaded = image.getPixelAt (52, 52);
    EXPECT_LT (shaded.getRed(), 0xe0);
    EXPECT_EQ (shaded.getGreen(), 0);

    // The corner is filled without setting a colour, so it records the one a lit lamp leaves in
    // the graphics context. Callers must set their own before drawing on.
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (1, 1), juce::Colours::white.withAlpha (static_cast<juce::uint8> (0xa6)), 2));
}

TEST (LitLamp, SizesGlowAndHighlightFromTheShorterSide)
{
    const auto green = juce::Colour (0xff00ff00);
    const auto image = pictures::draw (120, 60, [&] (juce::Graphics& g) { drawLamp (g, { 10.0f, 20.0f, 100.0f, 20.0f }, green, true); });
    pictures::saveRender (image);

    // r = 10: the glow reaches 2.2 beyond the ellipse, the body fills the whole wide ellipse.
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (60, 18), green.withAlpha (static_cast<juce::uint8> (0x2e)), 1));
    // This pixel is 3.5 units above the ellipse. A glow sized from the width, with r = 50, would
    // reach 11 units and cover it.
    EXPECT_EQ (image.getPixelAt (60, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 30).getAlpha(), 0xff);
}

TEST_P (PanelGlowImage, IsHalfThePanelPlusItsMargin)
{
    const auto bounds = panelGlowImageBounds ({ 5.0f, 5.0f, GetParam().width, GetParam().height });
    EXPECT_EQ (bounds.getWidth(), GetParam().imageWidth);
    EXPECT_EQ (bounds.getHeight(), GetParam().imageHeight);
}

// Each side is half the panel's side plus 14, with a part of a pixel counted as a whole one: 1
// gives 14.5 and so 15. A side of -28 leaves nothing, and one side without pixels makes both sizes
// zero, as for 40 by -30.
INSTANTIATE_TEST_SUITE_P (Sizes, PanelGlowImage,
                          testing::Values (GlowCase { 100.0f, 50.0f, 64, 39 }, GlowCase { 0.0f, 0.0f, 14, 14 },
                                           GlowCase { 1.0f, 3.0f, 15, 16 }, GlowCase { -27.0f, -27.0f, 1, 1 },
                                           GlowCase { -28.0f, 40.0f, 0, 0 }, GlowCase { 40.0f, -30.0f, 0, 0 }));

class PanelGlowBlur : public testing::TestWithParam<juce::Rectangle<float>>
{
};

// The blur skips the flat middle of the shape; the picture must be the one JUCE's kernel makes
// when it runs over every pixel.
TEST_P (PanelGlowBlur, IsExactlyTheKernelOverTheWholeImage)
{
    const auto area = GetParam();
    const auto accent = juce::Colour (0xffffb000);
    const auto glow = renderPanelGlow (area, accent, 10.0f);
    const auto bounds = panelGlowImageBounds (area);
    ASSERT_EQ (glow.getBounds(), bounds);

    juce::Image shape (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (shape);
        g.setColour (accent.withAlpha (static_cast<juce::uint8> (0x8c)));
        // The shape is drawn at half size, so the corner radius of 10 becomes 5. Its margin of 7
        // pixels is wider than the 4 pixels that a kernel of 9 reaches to each side, so the blur
        // is not cut off at the image's edge.
        g.fillRoundedRectangle (7.0f, 7.0f, area.getWidth() * 0.5f, area.getHeight() * 0.5f, 5.0f);
    }
    juce::Image expected (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::ImageConvolutionKernel kernel (9);
    kernel.createGaussianBlur (4.5f);
    kernel.applyToImage (expected, shape, expected.getBounds());

    EXPECT_EQ (pictures::differingPixels (glow, expected), 0);
    // Two blank images would also have no differing pixels, so this makes sure there is a glow to
    // compare.
    EXPECT_GT (pictures::pixelsWhere (glow, glow.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

// The large panels have a wide flat middle to skip, while 8 by 8 halves to 4 by 4, smaller than
// the kernel. The fractional sizes give edges that cover pixels only in part.
INSTANTIATE_TEST_SUITE_P (Panels, PanelGlowBlur,
                          testing::Values (juce::Rectangle<float> (16.0f, 184.0f, 620.0f, 186.0f),
                                           juce::Rectangle<float> (16.0f, 1024.0f, 1518.0f, 294.0f),
                                           juce::Rectangle<float> (0.0f, 0.0f, 41.0f, 37.0f),
                                           juce::Rectangle<float> (0.5f, 0.0f, 23.3f, 60.7f),
                                           juce::Rectangle<float> (3.0f, 3.0f, 8.0f, 8.0f)));

TEST (PanelShadow, GlowsInTheAccentUpTo14BeyondThePanelAndOutlinesIt)
{
    const auto accent = juce::Colour (0xff2fb6ff);
    const juce::Rectangle<float> panel (30.0f, 30.0f, 100.0f, 50.0f);
    const auto image = pictures::draw (160, 110, [&] (juce::Graphics& g) { paintPanelShadow (g, panel, accent, 10.0f); });
    pictures::saveRender (image);

    const auto glow = image.getPixelAt (24, 55);
    EXPECT_GT (glow.getAlpha(), 0x10);
    // Replacing the alpha leaves just the hue to compare. The tolerance is wide because colour
    // channels lose precision when recovered from a pixel of low alpha.
    EXPECT_TRUE (pictures::coloursNear (glow.withAlpha (accent.getAlpha()), accent, 12));
    EXPECT_EQ (image.getPixelAt (14, 55).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (80, 14).getAlpha(), 0);

    // The outline runs along the panel's edge, over the glow.
    EXPECT_GT (image.getPixelAt (80, 30).getAlpha(), glow.getAlpha());
}

TEST (PanelShadow, DrawsNothingWhenTheGlowHasNoPixels)
{
    const auto accent = juce::Colour (0xffff3b30);
    // Half of -28 plus 14 is zero pixels of glow width, while -27 leaves 0.5, which becomes one
    // pixel. The two panels therefore sit on either side of the point where drawing begins.
    const auto nothing = pictures::draw (60, 60, [&] (juce::Graphics& g) { paintPanelShadow (g, { 40.0f, 30.0f, -28.0f, 10.0f }, accent, 4.0f); });
    const auto tiny = pictures::draw (60, 60, [&] (juce::Graphics& g) { paintPanelShadow (g, { 40.0f, 30.0f, -27.0f, 10.0f }, accent, 4.0f); });

    const auto anyInk = [] (const juce::Image& image) {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;
        return false;
    };

    EXPECT_FALSE (anyInk (nothing));
    EXPECT_TRUE (anyInk (tiny));
}

TEST_P (SideColumnScanline, AlphaFollowsTheAbsoluteLinePosition)
{
    // Passing the proportion through a colour turns it into the alpha byte that is actually
    // painted.
    EXPECT_EQ (juce::Colours::white.withAlpha (sideColumnScanlineAlpha (GetParam().lineY)).getAlpha(), GetParam().alphaByte);
}

INSTANTIATE_TEST_SUITE_P (Lines, SideColumnScanline,
                          testing::Values (ScanlineCase { 0.0f, 5 }, ScanlineCase { 2.0f, 10 }, ScanlineCase { 4.0f, 7 },
                                           ScanlineCase { 1.0f, 8 }, ScanlineCase { 20.0f, 10 },
                                           ScanlineCase { 4.5f, 5 }));

TEST (SideColumn, DrawsAScanlineEveryOtherRowOverItsGradient)
{
    // Starting half a unit down puts each scanline exactly over one pixel row: rows 0, 2, 4, ...
    const juce::Rectangle<float> column (0.0f, 0.5f, 24.0f, 60.0f);
    const auto image = pictures::draw (24, 61, [&] (juce::Graphics& g) { paintSideColumn (g, column); });
    pictures::saveRender (image);

    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (12, 3), juce::Colour (0xff4a4d52), 3));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (12, 57), juce::Colour (0xff2a2c30), 3));

    // The odd rows carry the bare gradient, so the mean of a row's two neighbours estimates what
    // lies under its scanline. White is then laid over that: a base of 60 with an alpha of 10 /
    // 255 gives about 67.6. The alpha is rounded to a byte first, as a colour stores it.
    for (int row = 4; row < 56; row += 2)
    {
        const auto base = (brightness (image.getPixelAt (12, row - 1)) + brightness (image.getPixelAt (12, row + 1))) * 0.5f;
        const auto alpha = std::round (sideColumnScanlineAlpha (static_cast<float> (row) + 0.5f) * 255.0f) / 255.0f;
        const auto expected = base + (255.0f - base) * alpha;
        EXPECT_NEAR (brightness (image.getPixelAt (12, row)), expected, 1.5f) << "row " << row;
    }
}

TEST (SideColumn, OfZeroHeightDrawsNoScanline)
{
    const auto image = pictures::draw (20, 20, [] (juce::Graphics& g) {
        // On opaque black even a faint white line would change a pixel, which makes a stray
        // scanline visible.
        g.fillAll (juce::Colours::black);
        paintSideColumn (g, { 2.0f, 10.0f, 16.0f, 0.0f });
    });

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB(), 0xff000000) << x << ", " << y;
}

TEST (Backdrop, IsOpaqueWithAFaintBlueGlowFromTheTopMiddle)
{
    const auto image = pictures::draw (200, 100, [] (juce::Graphics& g) { paintBackdrop (g, { 0.0f, 0.0f, 200.0f, 100.0f }); });
    pictures::saveRender (image);

    // Blue at 13 / 255 over the dark base gives roughly (19, 28, 35), and the corner must show the
    // base without it.
    const auto top = juce::Colour (0xff121417).overlaidWith (juce::Colour (0xff2fb6ff).withAlpha (static_cast<juce::uint8> (0x0d)));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (100, 0), top, 2));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (0, 0), juce::Colour (0xff121417), 2));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (100, 99), juce::Colour (0xff1a1d21), 2));
}

TEST (PanelGradient, FillsARoundedTranslucentBody)
{
    const auto image = pictures::draw (100, 100, [] (juce::Graphics& g) { fillPanelGradient (g, { 0.0f, 0.0f, 100.0f, 100.0f }, 10.0f); });
    pictures::saveRender (image);

    // Both samples are taken at mid-width because the rounded corners, 10 units in radius, leave
    // the outermost pixels of the body transparent.
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (50, 0), juce::Colour (0xff21252b).withAlpha (static_cast<juce::uint8> (0xeb)), 2));
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (50, 99), juce::Colour (0xff1a1d21).withAlpha (static_cast<juce::uint8> (0xeb)), 2));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (GlassReflection, IsASlantedSheenAndABottomBand)
{
    const auto image = pictures::draw (100, 100, [] (juce::Graphics& g) { drawGlassReflection (g, { 0.0f, 0.0f, 100.0f, 100.0f }); });
    pictures::saveRender (image);

    const auto sheen = image.getPixelAt (20, 10);
    // The integer product is formed first, 15 * 5 / 6 = 12, whereas 5 / 6 on its own would be
    // zero.
    EXPECT_NEAR (sheen.getAlpha(), 0x0f * 5 / 6, 2);
    EXPECT_EQ (sheen.getRed(), 0xff);
    // This point and the next lie past the slanted edge of the sheen and above the bottom band, so
    // they must stay clear.
    EXPECT_EQ (image.getPixelAt (90, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 40).getAlpha(), 0);
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (50, 95), juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x04)), 0));
}
