/*
 * Shows the about page over the editor: a dark veil, a centred panel with texts, stamp and
 * optional picture, and a link. Each paint computes the layout afresh from the current bounds and
 * the picture's size, then draws the parts from it. The paragraphs flow downwards, each one
 * starting where the one before it ended. Painting also records where the link lies, and the mouse
 * handler uses that record to tell a press on the link from one that closes the page.
 */
#include "editor/widgets/AboutOverlay.h"

#include "BrastelBinaryData.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 veilColour = 0xe0000000;
constexpr juce::uint32 amber = 0xffffb000;
constexpr juce::uint32 panelOutlineColour = 0x80ffb000;
constexpr juce::uint32 blue = 0xff2fb6ff;
constexpr juce::uint32 stampColour = 0xd1ff3b30;
constexpr juce::uint32 stampDotColour = 0xffff3b30;
constexpr juce::uint32 pictureFrameColour = 0x66ffb000;
constexpr juce::uint32 noticeColour = 0xbf7d8590;
constexpr juce::uint32 greyText = 0xff7d8590;
constexpr juce::uint32 taglineColour = 0xd92fb6ff;
constexpr juce::uint32 dividerColour = 0xff0a0b0d;
constexpr juce::uint32 bodyColour = 0xffe9edf2;

constexpr float panelCorner = 14.0f;
constexpr float pictureCorner = 6.0f;
constexpr float stampRotation = -0.13962634f; // 8 degrees anticlockwise
constexpr float paragraphLineSpacing = 1.3f;

// The page's texts, held as UTF-8 for the characters beyond ASCII.
constexpr const char* heading = "ABOUT BRASTEL";
constexpr const char* version = "v1.1.4";
constexpr const char* tagline = "Dynamics. Refined.";
constexpr const char* philosophyHeading = "The Vellmark Philosophy";
constexpr const char* paragraph1 = "Brastel is a precision feedback compressor engineered for audio professionals who demand "
                                   "complete control over dynamics without compromising musicality.";
constexpr const char* paragraph2 = "Inspired by the behavior of classic analog feedback compressors, Brastel combines character "
                                   "and accuracy in a single processing tool. From transparent gain control to rich harmonic "
                                   "coloration, every stage has been designed to respond naturally and consistently across "
                                   "mixing and mastering applications.";
constexpr const char* paragraph3 = "More than a compressor, Brastel integrates a complete dynamics processing chain into a "
                                   "streamlined workflow:";
constexpr const char* featureList = "Precision Feedback Compression \xe2\x80\xa2 Integrated Sidechain EQ \xe2\x80\xa2 Soft Clip "
                                    "Saturation \xe2\x80\xa2 Peak Limiter \xe2\x80\xa2 Real-Time THD Metering \xe2\x80\xa2 "
                                    "High-Resolution Gain Reduction Metering \xe2\x80\xa2 Oversampling for Maximum Audio Fidelity";
constexpr const char* paragraph4 = "At Vellmark, calibration is not a final adjustment. It is part of the engineering process itself.";
constexpr const char* paragraph5 = "Every tool is carefully designed, measured, tested and calibrated with meticulous attention "
                                   "to precision, stability and measurement consistency. Every control is tuned to deliver "
                                   "predictable behavior, repeatable results and a workflow you can trust, whether working on a "
                                   "single track or a full mastering session.";
constexpr const char* paragraph6 = "The objective is simple: create professional tools that behave like precision instruments, "
                                   "where every parameter has a purpose and every decision serves the music.";
constexpr const char* makerNotice = "\xc2\xa9 Vellmark \xc2\xb7 Audio instruments, calibrated by hand";

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

juce::Font font (float height, int style, float kerning = 0.0f)
{
    return juce::Font (juce::FontOptions (height, style)).withExtraKerningFactor (kerning);
}

// The box is rounded to whole pixels, and text too wide for it is squeezed or shortened to stay on
// one line.
void drawTextLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification justification)
{
    g.drawFittedText (text, box.toNearestInt(), justification, 1);
}

void drawStamp (juce::Graphics& g, juce::Point<float> centre, float r)
{
    // The saved state takes the rotation back at the end, so that whatever is painted after the
    // stamp stands upright.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (stampRotation, centre.x, centre.y));

    const auto cx = centre.x;
    const auto cy = centre.y;
    g.setColour (juce::Colour (stampColour));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.8f);
    g.drawEllipse (cx - 0.82f * r, cy - 0.82f * r, 1.64f * r, 1.64f * r, 0.9f);

    g.setFont (font (0.3f * r, juce::Font::bold, 0.08f));
    drawTextLine (g, "CALIBRATED", { cx - 0.78f * r, cy - 0.52f * r, 1.56f * r, 0.4f * r }, juce::Justification::centred);
    g.setFont (font (0.2f * r, juce::Font::bold, 0.04f));
    drawTextLine (g, "VELLMARK", { cx - 0.7f * r, cy + 0.06f * r, 1.4f * r, 0.32f * r }, juce::Justification::centred);

    // Worn ink: faint dots scattered over the face.
    for (int i = 0; i < 46; ++i)
    {
        // The scatter comes from sines of the index and not from random numbers, so the dots sit
        // in the same places on every repaint.
        const auto n = static_cast<float> (i);
        // The last dot, index 45, lies at 6.8 radians, a little over one full turn.
        const auto angle = 0.151f * n;
        // The distance runs from 0.32 to 0.98 of the radius, which keeps the dot centres off the
        // middle and inside the outer ring.
        const auto distance = r * (0.32f + 0.66f * std::abs (std::sin (2.3f * n)));
        g.setColour (juce::Colour (stampDotColour).withAlpha (std::abs (std::sin (1.7f * n)) * 0.16f));
        g.fillEllipse (juce::Rectangle<float> (1.2f, 1.2f).withCentre ({ cx + distance * std::cos (angle), cy + distance * std::sin (angle) }));
    }
}

void drawParagraphs (juce::Graphics& g, juce::Rectangle<float> column, float top)
{
    const auto body = font (12.5f, juce::Font::plain);
    // Draws one paragraph across the column from y and returns its lower edge. The height passed
    // on is 0 because drawParagraph takes only position and width from its area.
    const auto paragraphAt = [&g, &column] (const char* text, float y, juce::Font f, juce::uint32 colour) {
        return AboutOverlay::drawParagraph (g, utf8 (text), { column.getX(), y, column.getWidth(), 0.0f }, f,
                                            juce::Colour (colour), paragraphLineSpacing);
    };

    // Each y is the end of the previous paragraph plus a gap, so a text that wraps onto more lines
    // pushes down everything after it. Nothing here checks y against the panel's lower edge.
    auto y = paragraphAt (paragraph1, top, body, bodyColour) + 8.0f;
    y = paragraphAt (paragraph2, y, body, bodyColour) + 8.0f;
    y = paragraphAt (paragraph3, y, body, bodyColour) + 6.0f;
    y = paragraphAt (featureList, y, font (11.5f, juce::Font::plain), amber) + 14.0f;

    g.setColour (juce::Colour (blue));
    g.setFont (font (15.0f, juce::Font::bold));
    // The subheading takes whole-pixel coordinates and a fixed 18 px height, unlike the
    // paragraphs. The step of 22 below adds a 4 px gap to that.
    g.drawFittedText (philosophyHeading, juce::roundToInt (column.getX()), juce::roundToInt (y),
                      juce::roundToInt (column.getWidth()), 18, juce::Justification::centredLeft, 1);
    y += 22.0f;

    y = paragraphAt (paragraph4, y, body, bodyColour) + 8.0f;
    y = paragraphAt (paragraph5, y, body, bodyColour) + 8.0f;
    paragraphAt (paragraph6, y, body, bodyColour);
}
} // namespace

const char* const AboutOverlay::makerAddress = "https://vellmark.example";
const char* const AboutOverlay::makerDomain = "vellmark.example";

juce::Image AboutOverlay::embeddedPicture()
{
    // JUCE's image cache keeps the decoded picture for a while, so asking for it again soon does
    // not decode the data anew.
    return juce::ImageCache::getFromMemory (BinaryData::dorvane_about_png, BinaryData::dorvane_about_pngSize);
}

// mouseDown does not call this itself. It calls the launcher given to the constructor, so a
// different launcher can take the place of the browser.
void AboutOverlay::openInDefaultBrowser (const juce::URL& url)
{
    url.launchInDefaultBrowser();
}

// Both arguments may be empty: painting leaves out a null picture, and a press on the link checks
// the launcher before calling it.
AboutOverlay::AboutOverlay (juce::Image picture, LinkLauncher launchLink)
    : aboutImage (std::move (picture)), launch (std::move (launchLink))
{
}

// The link strip counts whole, even where no text is drawn; until the first paint there is none.
void AboutOverlay::mouseDown (const juce::MouseEvent& e)
{
    // The link is tested before anything else, so a press on it never closes the page, even when
    // there is no launcher. A press elsewhere, on the panel or the veil, closes it if onClose is
    // set.
    if (linkArea.contains (e.position))
    {
        if (launch)
            launch (juce::URL (makerAddress));
    }
    else if (onClose)
    {
        onClose();
    }
}

// Cuts the panel into strips, first from the bottom and then from the top. For bounds of 800 x 600
// the panel is 560 x 576 at (120, 12) and the column is 500 wide from x = 150. The link strip is
// 432 wide, the stamp radius 29, the divider lies at y = 86 and the paragraphs start at 96.
AboutOverlay::Layout AboutOverlay::layoutFor (juce::Rectangle<float> bounds, juce::Rectangle<int> pictureSize)
{
    Layout layout;
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    const auto area = bounds.reduced (std::max (w * 0.06f, 16.0f), std::max (h * 0.02f, 8.0f));
    layout.panel = area.withSizeKeepingCentre (std::min (560.0f, area.getWidth()), area.getHeight());

    auto content = layout.panel.reduced (std::min (layout.panel.getWidth() * 0.07f, 30.0f), 14.0f);
    // Copied before any strip is cut, since the divider and the paragraphs need the column's full
    // width.
    layout.column = content;

    // A rectangle gives up no more than it has left, so when the height runs short, the strips cut
    // first keep their size and the header and tagline shrink.
    layout.notice = content.removeFromBottom (14.0f);
    content.removeFromBottom (4.0f);
    auto footer = content.removeFromBottom (58.0f);
    content.removeFromBottom (8.0f);

    // The 68 held back are the stamp's 58 and the 10 px gap in front of it.
    const auto linkStrip = footer.removeFromLeft (footer.getWidth() - 68.0f);
    layout.link = linkStrip.withSizeKeepingCentre (linkStrip.getWidth(), 16.0f);
    footer.removeFromLeft (10.0f);
    layout.stampCentre = footer.getCentre();
    layout.stampRadius = std::min (58.0f, footer.getHeight()) * 0.5f;

    // Without a picture no strip is set aside, and the paragraphs gain its 86 px. The check also
    // keeps a zero height out of the division below.
    if (! pictureSize.isEmpty())
    {
        const auto strip = content.removeFromBottom (76.0f);
        content.removeFromBottom (10.0f);
        // The width follows from the fixed strip height and the picture's proportions: 300 x 200
        // becomes 114 x 76.
        layout.picture = strip.withSizeKeepingCentre (
            strip.getHeight() * static_cast<float> (pictureSize.getWidth()) / static_cast<float> (pictureSize.getHeight()),
            strip.getHeight());
    }

    auto header = content.removeFromTop (30.0f);
    layout.version = header.removeFromRight (60.0f);
    layout.heading = header;
    layout.tagline = content.removeFromTop (20.0f);
    content.removeFromTop (10.0f);
    layout.dividerY = content.getY();
    content.removeFromTop (10.0f);
    layout.paragraphsTop = content.getY();
    return layout;
}

// Wraps the text to the area's width and draws it from the area's top. The area's height is
// ignored; the return value is the y at which the text ends, so that calls can be stacked.
float AboutOverlay::drawParagraph (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Font font, juce::Colour colour, float lineSpacing)
{
    juce::AttributedString paragraph;
    paragraph.append (text, font, colour);
    paragraph.setWordWrap (juce::AttributedString::byWord);
    paragraph.setLineSpacing (lineSpacing);

    juce::TextLayout textLayout;
    // The huge height limit leaves the width as the only thing that shapes the layout, so no lines
    // are dropped.
    textLayout.createLayout (paragraph, area.getWidth(), 1.0e7f);
    textLayout.draw (g, { area.getX(), area.getY(), area.getWidth(), std::max (0.0f, textLayout.getHeight()) });
    return area.getY() + textLayout.getHeight();
}

void AboutOverlay::drawLink (juce::Graphics& g, const Layout& layout)
{
    // Recorded on each paint because mouseDown tests against it. This is why the method cannot be
    // const, and why the clickable area follows a resize only after the next paint.
    linkArea = layout.link;

    g.setColour (juce::Colour (blue));
    g.setFont (font (13.0f, juce::Font::bold, 0.04f));
    drawTextLine (g, makerDomain, linkArea, juce::Justification::centredLeft);

    juce::GlyphArrangement glyphs;
    // Measures the domain in the font just set on the graphics, so the underline is as long as the
    // text and not as long as the strip. The font has to be set before this point.
    glyphs.addLineOfText (g.getCurrentFont(), makerDomain, 0.0f, 0.0f);
    const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();
    const auto underlineY = linkArea.getBottom() - 3.0f;
    g.drawLine (linkArea.getX(), underlineY, linkArea.getX() + textWidth, underlineY, 1.0f);
}

void AboutOverlay::drawPicture (juce::Graphics& g, juce::Rectangle<float> area) const
{
    {
        // The rounded clip ends with this block, so the frame drawn on the same edge afterwards
        // keeps its full line width.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (area, pictureCorner);
        g.reduceClipRegion (rounded);
        // The whole image is stretched into the area. layoutFor gave the area the picture's own
        // proportions, so it is not distorted beyond the rounding to whole pixels.
        g.drawImage (aboutImage, static_cast<int> (area.getX()), static_cast<int> (area.getY()),
                     static_cast<int> (area.getWidth()), static_cast<int> (area.getHeight()),
                     0, 0, aboutImage.getWidth(), aboutImage.getHeight());
    }

    g.setColour (juce::Colour (pictureFrameColour));
    g.drawRoundedRectangle (area, pictureCorner, 1.0f);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    // A null image is passed on as an empty rectangle, which tells layoutFor to leave out the
    // picture strip.
    const auto layout = layoutFor (getLocalBounds().toFloat(), aboutImage.isNull() ? juce::Rectangle<int>() : aboutImage.getBounds());

    g.setColour (juce::Colour (veilColour));
    g.fillRect (getLocalBounds().toFloat());

    fillPanelGradient (g, layout.panel, panelCorner);
    // The reflection goes on right after the panel fill, so the texts, stamp and picture are
    // painted over it and are not tinted by it.
    drawGlassReflection (g, layout.panel);
    g.setColour (juce::Colour (panelOutlineColour));
    g.drawRoundedRectangle (layout.panel.reduced (0.5f), panelCorner, 1.0f);

    // Uses the layout computed above, so the recorded link area matches what this paint shows.
    drawLink (g, layout);
    drawStamp (g, layout.stampCentre, layout.stampRadius);

    // The same null test as for the layout: when it skips the picture, layout.picture has not been
    // set either.
    if (! aboutImage.isNull())
        drawPicture (g, layout.picture);

    g.setColour (juce::Colour (noticeColour));
    g.setFont (font (9.0f, juce::Font::plain, 0.06f));
    drawTextLine (g, utf8 (makerNotice), layout.notice, juce::Justification::centred);

    g.setColour (juce::Colour (greyText));
    g.setFont (font (10.0f, juce::Font::bold, 0.08f));
    drawTextLine (g, version, layout.version, juce::Justification::centredRight);
    g.setColour (juce::Colour (amber));
    g.setFont (font (22.0f, juce::Font::bold, 0.12f));
    drawTextLine (g, heading, layout.heading, juce::Justification::centredLeft);

    g.setColour (juce::Colour (taglineColour));
    g.setFont (font (12.5f, juce::Font::italic, 0.10f));
    drawTextLine (g, tagline, layout.tagline, juce::Justification::centredLeft);

    g.setColour (juce::Colour (dividerColour));
    g.drawLine (layout.column.getX(), layout.dividerY, layout.column.getRight(), layout.dividerY, 1.0f);

    drawParagraphs (g, layout.column, layout.paragraphsTop);
}
