/*
 * Checks AboutOverlay in three ways: the rectangles that layoutFor computes from a size, what a
 * press at a given point does, and which colours appear where when the overlay is drawn. The
 * layout numbers for a 1000 x 800 overlay are the base for the rest, since the press positions and
 * the sampled pixel regions are taken from them. A change to the layout therefore has to be
 * followed through the press cases and the drawing tests as well.
 */
#include "editor/widgets/AboutOverlay.h"

#include "editor/MouseEvents.h"
#include "editor/PictureCounts.h"
#include "editor/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Rect = juce::Rectangle<float>;
const juce::Rectangle<int> aboutPictureSize { 213, 260 };

// Each failure prints the whole actual rectangle, so one wrong edge can be read together with the
// other three values.
void expectRectNear (Rect actual, Rect expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f) << actual.toString();
}

// An overlay that records the addresses it would open instead of starting a browser.
struct RecordingOverlay
{
    // Declared before the overlay because the overlay's callbacks write to both members through
    // this: they are initialised first and destroyed last. The captured pointer also means that a
    // RecordingOverlay must stay where it was built.
    std::vector<juce::String> launched;
    int closes = 0;
    AboutOverlay overlay;

    explicit RecordingOverlay (juce::Image picture = AboutOverlay::embeddedPicture())
        : overlay (std::move (picture), [this] (const juce::URL& url) { launched.push_back (url.toString (true)); })
    {
        // Closing is only counted and the overlay is not hidden, so visibility after a press shows
        // what the overlay did by itself.
        overlay.onClose = [this] { ++closes; };
        overlay.setVisible (true);
    }
};

struct PressCase
{
    const char* name;
    juce::Point<float> position;
    bool opensLink;
};

class AboutOverlayPress : public testing::TestWithParam<PressCase>
{
};

using pictures::pixelsLike;
using pictures::pixelsWhere;

bool bluish (juce::Colour c)
{
    return c.getBlue() > c.getRed() + 0x40;
}

bool reddish (juce::Colour c)
{
    return c.getRed() > c.getGreen() + 0x40;
}
} // namespace

TEST (AboutOverlay, LayoutOfAThousandByEightHundredOverlay)
{
    const auto layout = AboutOverlay::layoutFor ({ 0.0f, 0.0f, 1000.0f, 800.0f }, aboutPictureSize);

    // The panel is 560 wide and centred, (1000 - 560) / 2 = 220, and takes 96% of the height, 0.96
    // * 800 = 768. The column lies 30 inside it at the sides and 14 at top and bottom.
    expectRectNear (layout.panel, { 220.0f, 16.0f, 560.0f, 768.0f });
    expectRectNear (layout.column, { 250.0f, 30.0f, 500.0f, 740.0f });
    expectRectNear (layout.notice, { 250.0f, 756.0f, 500.0f, 14.0f });
    // The strip ends 10 short of the stamp: the stamp's left edge is 721 - 29 = 692, so the strip
    // runs from 250 to 682. It is wider than its text, and all of it is clickable.
    expectRectNear (layout.link, { 250.0f, 715.0f, 432.0f, 16.0f });
    EXPECT_FLOAT_EQ (layout.link.getBottom() - 3.0f, 728.0f);
    EXPECT_FLOAT_EQ (layout.stampCentre.x, 721.0f);
    EXPECT_FLOAT_EQ (layout.stampCentre.y, 723.0f);
    EXPECT_FLOAT_EQ (layout.stampRadius, 29.0f);
    // The picture is drawn at its rectangle truncated to whole pixels.
    const auto& p = layout.picture;
    // The height of 76 sets the width through the 213 x 260 source: 76 * 213 / 260 = 62.26.
    // Centred on x = 500 that starts at 468.87, and truncation gives 468 and 62.
    EXPECT_EQ (juce::Rectangle<int> (static_cast<int> (p.getX()), static_cast<int> (p.getY()),
                                     static_cast<int> (p.getWidth()), static_cast<int> (p.getHeight())),
               juce::Rectangle<int> (468, 610, 62, 76));
    expectRectNear (layout.version, { 690.0f, 30.0f, 60.0f, 30.0f });
    expectRectNear (layout.heading, { 250.0f, 30.0f, 440.0f, 30.0f });
    expectRectNear (layout.tagline, { 250.0f, 60.0f, 500.0f, 20.0f });
    EXPECT_FLOAT_EQ (layout.dividerY, 90.0f);
    EXPECT_FLOAT_EQ (layout.paragraphsTop, 100.0f);
}

TEST (AboutOverlay, LayoutAtTheSmallestEditor)
{
    const auto layout = AboutOverlay::layoutFor ({ 0.0f, 0.0f, 760.0f, 642.0f }, aboutPictureSize);

    // The same 2% margin as in the larger overlay: 0.02 * 642 = 12.84. The column top is then
    // 26.84, and the paragraphs start 70 below it, just as 30 leads to 100 at a height of 800.
    expectRectNear (layout.panel, { 100.0f, 12.84f, 560.0f, 616.32f });
    EXPECT_FLOAT_EQ (layout.column.getWidth(), 500.0f);
    EXPECT_NEAR (layout.paragraphsTop, 96.84f, 0.001f);
    // The picture hangs from the bottom of the column, 160 above it: 615.16 - 160 = 455.16 here,
    // and 770 - 160 = 610 in the larger overlay.
    EXPECT_NEAR (layout.picture.getY(), 455.16f, 0.001f);
}

TEST (AboutOverlay, PanelKeepsItsWidthAcrossEditorSizes)
{
    for (const auto size : { juce::Point<float> (760.0f, 642.0f), juce::Point<float> (1200.0f, 900.0f), juce::Point<float> (1700.0f, 1332.0f) })
    {
        const auto layout = AboutOverlay::layoutFor ({ 0.0f, 0.0f, size.x, size.y }, aboutPictureSize);
        EXPECT_FLOAT_EQ (layout.panel.getWidth(), 560.0f);
        EXPECT_FLOAT_EQ (layout.column.getWidth(), 500.0f);
        EXPECT_FLOAT_EQ (layout.panel.getCentreX(), size.x * 0.5f);
    }
}

TEST (AboutOverlay, CalibratedStampTextBoxes)
{
    // The stamp's boxes, from its centre and radius, rounded as they are drawn.
    const auto layout = AboutOverlay::layoutFor ({ 0.0f, 0.0f, 1000.0f, 800.0f }, aboutPictureSize);
    const auto c = layout.stampCentre;
    const auto r = layout.stampRadius;
    // Position and size are rounded separately. The left edge is 721 - 0.78 * 29 = 698.38, giving
    // 698, and the width is 1.56 * 29 = 45.24, giving 45.
    EXPECT_EQ (Rect (c.x - 0.78f * r, c.y - 0.52f * r, 1.56f * r, 0.4f * r).toNearestInt(), juce::Rectangle<int> (698, 708, 45, 12));
    EXPECT_EQ (Rect (c.x - 0.7f * r, c.y + 0.06f * r, 1.4f * r, 0.32f * r).toNearestInt(), juce::Rectangle<int> (701, 725, 41, 9));
    EXPECT_NEAR (0.3f * r, 8.7f, 1.0e-5f);
    EXPECT_NEAR (0.2f * r, 5.8f, 1.0e-5f);
}

TEST_P (AboutOverlayPress, LinkStripOpensTheSiteAndEverythingElseCloses)
{
    RecordingOverlay page;
    // Drawing has to come before the press, because the link strip only answers once the overlay
    // has been painted. Without this step the link cases would close the overlay instead.
    const auto image = pictures::renderAt (page.overlay, 1000, 800);

    mouse::press (page.overlay, GetParam().position);

    if (GetParam().opensLink)
    {
        ASSERT_EQ (page.launched.size(), 1u);
        EXPECT_EQ (page.launched.front(), "https://vellmark.example");
        EXPECT_EQ (page.closes, 0);
        EXPECT_TRUE (page.overlay.isVisible());
    }
    else
    {
        EXPECT_TRUE (page.launched.empty());
        EXPECT_EQ (page.closes, 1);
    }
}

// The strip includes its left and top edges and excludes its right and bottom ones: 250 and 715
// hit it, while 682 and 731 miss by nothing more than lying on the edge. Presses on the stamp, the
// picture or the veil all close.
INSTANTIATE_TEST_SUITE_P (
    Presses, AboutOverlayPress,
    testing::Values (PressCase { "LinkTopLeftCorner", { 250.0f, 715.0f }, true },
                     PressCase { "LinkBeyondTheText", { 600.0f, 720.0f }, true },
                     PressCase { "JustInsideBottomRight", { 681.99f, 730.99f }, true },
                     PressCase { "LinkRightEdge", { 682.0f, 720.0f }, false },
                     PressCase { "LinkBottomEdge", { 300.0f, 731.0f }, false },
                     PressCase { "LeftOfTheLink", { 249.99f, 720.0f }, false },
                     PressCase { "Stamp", { 721.0f, 723.0f }, false },
                     PressCase { "Picture", { 499.0f, 648.0f }, false },
                     PressCase { "VeilOutsideThePanel", { 10.0f, 10.0f }, false },
                     PressCase { "RightButtonOnVeil", { 990.0f, 790.0f }, false }),
    [] (const testing::TestParamInfo<PressCase>& testCase) { return std::string (testCase.param.name); });

TEST (AboutOverlay, PressBeforeTheFirstPaintCloses)
{
    RecordingOverlay page;
    page.overlay.setSize (1000, 800);
    // This point lies inside the link strip for 1000 x 800, yet it closes, since no paint has
    // taken place.
    mouse::press (page.overlay, { 300.0f, 720.0f });
    EXPECT_TRUE (page.launched.empty());
    EXPECT_EQ (page.closes, 1);
}

TEST (AboutOverlay, PressWithoutOnCloseDoesNothing)
{
    RecordingOverlay page;
    // An empty std::function throws when called, so the overlay has to test onClose before using
    // it.
    page.overlay.onClose = nullptr;
    pictures::renderAt (page.overlay, 1000, 800);
    mouse::press (page.overlay, { 10.0f, 10.0f });
    EXPECT_TRUE (page.overlay.isVisible());
    EXPECT_TRUE (page.launched.empty());
}

TEST (AboutOverlay, DrawsItsPartsWhereTheLayoutPutsThem)
{
    RecordingOverlay page;
    const auto image = pictures::renderAt (page.overlay, 1000, 800);
    pictures::saveRender (image);

    // Outside the panel only the veil is drawn, black at alpha 0xe0.
    EXPECT_TRUE (pictures::coloursNear (image.getPixelAt (5, 5), juce::Colour (0xe0000000)));
    EXPECT_GT (pixelsLike (image, { 250, 30, 440, 30 }, juce::Colour (0xffffb000), 24), 50);   // heading
    EXPECT_GT (pixelsLike (image, { 250, 715, 200, 16 }, juce::Colour (0xff2fb6ff), 24), 30);  // link text
    // The region holds 100 x 2 = 200 pixels, so more than 190 blue ones means an almost unbroken
    // line over both rows.
    EXPECT_GT (pixelsWhere (image, { 250, 727, 100, 2 }, bluish), 190);                         // underline
    EXPECT_EQ (pixelsWhere (image, { 420, 715, 262, 16 }, bluish), 0);                          // strip beyond the text
    // This square is the stamp's bounding box: 721 - 29 = 692, 723 - 29 = 694 and 2 * 29 = 58.
    EXPECT_GT (pixelsWhere (image, { 692, 694, 58, 58 }, reddish), 100);                        // stamp
    EXPECT_EQ (pixelsWhere (image, { 250, 694, 400, 20 }, reddish), 0);
    EXPECT_GT (pixelsLike (image, { 250, 100, 500, 40 }, juce::Colour (0xffe9edf2), 24), 100); // first paragraph
    EXPECT_EQ (pixelsLike (image, { 250, 80, 500, 10 }, juce::Colour (0xffe9edf2), 24), 0);    // nothing above it
}

TEST (AboutOverlay, MissingPictureLeavesTheRestUnchanged)
{
    RecordingOverlay withPicture;
    RecordingOverlay withoutPicture { juce::Image() };
    const auto full = pictures::renderAt (withPicture.overlay, 1000, 800);
    const auto bare = pictures::renderAt (withoutPicture.overlay, 1000, 800);
    pictures::saveRender (bare);

    // The 62 x 76 picture at (468, 610) with room around it for its frame.
    const juce::Rectangle<int> pictureWithFrame { 467, 609, 65, 78 };
    const auto inside = pictures::differingPixels (full, bare, pictureWithFrame);

    // Equal counts for the whole image and for this region mean that no pixel outside it differs.
    // The next check keeps the test from passing with no picture drawn at all, by asking for more
    // than half of its pixels to change.
    EXPECT_EQ (pictures::differingPixels (full, bare), inside);
    EXPECT_GT (inside, 62 * 76 / 2);
}

TEST (AboutOverlay, SmallestEditorPicture)
{
    RecordingOverlay page;
    pictures::saveRender (pictures::renderAt (page.overlay, 760, 642));
    // The region starts at the column's left edge, 100 + 30 = 130, and at the top of the
    // paragraphs, 96.84 cut to 96.
    EXPECT_GT (pixelsLike (pictures::render (page.overlay), { 130, 96, 500, 30 }, juce::Colour (0xffe9edf2), 24), 100);
}
