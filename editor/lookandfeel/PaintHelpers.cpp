/*
 * Draws the shared parts of the interface and supplies the value and colour mappings that go with
 * them. The drawing functions take the graphics, an area and their colours as arguments and hold
 * no state between calls. The panel glow is the one longer path: its image size is worked out
 * first, the panel shape is drawn at half scale, blurred, and stretched back around the panel. A
 * component's accent is kept in the component's own property set, where the setter and getter
 * share one key.
 */
#include "editor/lookandfeel/PaintHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr juce::uint32 unlitLampColour = 0xff20232a;
constexpr juce::uint32 panelTopColour = 0xff21252b;
constexpr juce::uint32 panelBottomColour = 0xff1a1d21;
// This is about 92 % opacity, so a little of what was painted before shows through a panel.
constexpr juce::uint8 panelAlpha = 0xeb;
constexpr juce::uint32 backdropTopColour = 0xff121417;
constexpr juce::uint32 backdropBottomColour = 0xff1a1d21;
constexpr juce::uint32 backdropGlowColour = 0xff2fb6ff;
constexpr juce::uint32 sideColumnTopColour = 0xff4a4d52;
constexpr juce::uint32 sideColumnBottomColour = 0xff2a2c30;
constexpr juce::uint32 defaultAccentColour = 0xff2fb6ff;

const juce::Identifier accentColourProperty { "accentColour" };

// The glow is rendered at half size and stretched back, so the blur runs over a quarter of the pixels.
constexpr float glowScale = 0.5f;
// The image size, the shape's offset inside the image and the stretched target rectangle all use
// this margin. If one of them used another value, the glow would no longer line up with the panel.
constexpr float glowMargin = 14.0f;

// The meter curve's breakpoints: -1 dB sits at 0.78 and -12 dB where the middle piece, 0.40 wide,
// begins; both pieces read the same constant so they meet exactly.
constexpr float upperBreakPosition = 0.78f;
constexpr float middlePieceWidth = 0.40f;
constexpr float lowerBreakPosition = upperBreakPosition - middlePieceWidth;
constexpr float upperPieceWidth = 1.0f - upperBreakPosition;

struct RampStop
{
    float position;
    juce::Colour colour;
};

// meterColourAt relies on the stops rising from 0 to 1 with no two at the same position, because
// it divides by the distance between neighbours.
const std::array<RampStop, 5>& meterRamp()
{
    static const std::array<RampStop, 5> stops { { { 0.00f, juce::Colour (0xff00e5ff) },
                                                   { 0.25f, juce::Colour (0xff39ff6a) },
                                                   { 0.50f, juce::Colour (0xfff5e642) },
                                                   { 0.75f, juce::Colour (0xffff8c1a) },
                                                   { 1.00f, juce::Colour (0xffff3b30) } } };
    return stops;
}

juce::ColourGradient verticalGradient (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
{
    return { top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false };
}

// The size is odd so that the kernel has a centre pixel. Its reach to each side is then 9 / 2 = 4
// pixels.
constexpr int glowKernelSize = 9;

// The part of the glow shape that is filled flat, every pixel of it wholly inside the rounded
// rectangle and so exactly the fill colour.
juce::Rectangle<int> flatPartOfGlowShape (juce::Rectangle<float> shape, float cornerRadius)
{
    // Pulling in by the corner radius clears the curves, and the extra pixel clears the
    // antialiased edge.
    const auto inside = shape.reduced (cornerRadius + 1.0f);
    // Left and top round up while right and bottom round down, so a pixel that is only partly
    // inside is left out.
    const auto left = static_cast<int> (std::ceil (inside.getX()));
    const auto top = static_cast<int> (std::ceil (inside.getY()));
    const auto right = static_cast<int> (std::floor (inside.getRight()));
    const auto bottom = static_cast<int> (std::floor (inside.getBottom()));
    // When the corners use up the whole shape, the right edge would land left of the left one. The
    // limit turns that into an empty rectangle, which the blur then handles.
    return juce::Rectangle<int>::leftTopRightBottom (left, top, std::max (left, right), std::max (top, bottom));
}

// The kernel over the whole shape, but run only where its result can vary. Where every tap reads
// the flat fill, every pixel sums the same values in the same order and so comes out the same:
// that part gets one pixel's result, copied.
void blurGlowShape (juce::Image& blurred, const juce::Image& shape, juce::Rectangle<int> flatPart)
{
    juce::ImageConvolutionKernel kernel (glowKernelSize);
    kernel.createGaussianBlur (4.5f);

    // A pixel reads up to 4 neighbours on each side, so only pixels at least that far inside the
    // flat part see nothing but the fill.
    const auto uniform = flatPart.reduced (glowKernelSize / 2);

    // On a small panel there is no such region, and the kernel runs over the whole image instead.
    if (uniform.isEmpty())
    {
        kernel.applyToImage (blurred, shape, blurred.getBounds());
        return;
    }

    const auto whole = blurred.getBounds();
    // The four bands are above and below at full width, then left and right of the uniform part at
    // its own height. With that part they cover the image once, without overlap.
    for (const auto& band : { whole.withBottom (uniform.getY()), whole.withTop (uniform.getBottom()),
                              uniform.withX (0).withRight (uniform.getX()),
                              uniform.withLeft (uniform.getRight()).withRight (whole.getRight()) })
        if (! band.isEmpty())
            kernel.applyToImage (blurred, shape, band);

    kernel.applyToImage (blurred, shape, uniform.withSize (1, 1));

    // The pixels are opened only after the last kernel run, because the value copied from here is
    // the blurred sample that run has just written.
    const juce::Image::BitmapData pixels (blurred, juce::Image::BitmapData::readWrite);
    const auto value = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (uniform.getX(), uniform.getY()));

    for (int y = uniform.getY(); y < uniform.getBottom(); ++y)
    {
        // The cast holds only for images in ARGB format, which is how renderPanelGlow creates
        // them.
        auto* row = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)) + uniform.getX();
        std::fill (row, row + uniform.getWidth(), value);
    }
}
} // namespace

// A 200 x 100 panel gives a 114 x 64 image with a 100 x 50 shape at (7, 7). With a corner size of
// 14, the flat part is 84 x 34 and the part filled by copying is 76 x 26.
juce::Image renderPanelGlow (juce::Rectangle<float> area, juce::Colour accent, float cornerSize)
{
    const auto imageBounds = panelGlowImageBounds (area);

    if (imageBounds.isEmpty())
        return {};

    const juce::Rectangle<float> shapeArea (glowMargin * glowScale, glowMargin * glowScale,
                                            area.getWidth() * glowScale, area.getHeight() * glowScale);
    // The image starts out cleared, because the blur also reads the pixels around the shape and
    // those must be transparent.
    juce::Image shape (juce::Image::ARGB, imageBounds.getWidth(), imageBounds.getHeight(), true);
    {
        // The drawing context closes with this block, so the shape is complete before the blur
        // reads it.
        juce::Graphics glow (shape);
        glow.setColour (accent.withAlpha (static_cast<juce::uint8> (0x8c)));
        glow.fillRoundedRectangle (shapeArea, cornerSize * glowScale);
    }

    juce::Image blurred (juce::Image::ARGB, imageBounds.getWidth(), imageBounds.getHeight(), true);
    blurGlowShape (blurred, shape, flatPartOfGlowShape (shapeArea, cornerSize * glowScale));
    return blurred;
}

// Three straight pieces meet at -12 dB and -1 dB. With a range of -60 to 3, a level of -36 gives
// 24 / 48 * 0.38 = 0.19, -6.5 gives 0.58 and 0 gives 0.835. Levels outside the range stop at 0 or
// 1.
float dbToMeterPosition (float db, float minDb, float maxDb)
{
    const auto level = juce::jlimit (minDb, maxDb, db);

    if (level >= -1.0f)
        return (level + 1.0f) / (maxDb + 1.0f) * upperPieceWidth + upperBreakPosition;

    if (level < -12.0f)
        return (level - minDb) / (-12.0f - minDb) * lowerBreakPosition;

    return (level + 12.0f) / 11.0f * middlePieceWidth + lowerBreakPosition;
}

juce::Colour meterColourAt (float proportion)
{
    const auto& stops = meterRamp();
    const auto p = juce::jlimit (0.0f, 1.0f, proportion);

    // The search looks for the first stop at or above p and starts at 1 so that a lower neighbour
    // exists. For p = 0.6 that is the stop at 0.75, and the colour lies 0.1 / 0.25 = 40 % of the
    // way from yellow to orange.
    for (size_t i = 1; i < stops.size(); ++i)
    {
        if (stops[i].position >= p)
        {
            const auto& lower = stops[i - 1];
            const auto& upper = stops[i];
            return lower.colour.interpolatedWith (upper.colour, (p - lower.position) / (upper.position - lower.position));
        }
    }

    return stops.back().colour;
}

void drawLamp (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour, bool lit)
{
    // An unlit lamp ignores the colour passed in and has neither halo nor highlight.
    if (! lit)
    {
        g.setColour (juce::Colour (unlitLampColour));
        g.fillEllipse (bounds);
        return;
    }

    const auto r = std::min (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    const auto cx = bounds.getCentreX();
    const auto cy = bounds.getCentreY();

    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x2e)));
    // The halo reaches 0.22 of the radius outside the bounds, so a lamp needs that much room
    // inside its component to show it whole.
    g.fillEllipse (bounds.expanded (0.22f * r));

    juce::ColourGradient body (colour.interpolatedWith (juce::Colours::white, 0.55f), cx - 0.30f * r, cy - 0.35f * r,
                               colour.interpolatedWith (juce::Colours::black, 0.45f), cx + 0.60f * r, cy + 0.60f * r,
                               true);
    body.addColour (0.35, colour);
    g.setGradientFill (body);
    g.fillEllipse (bounds);

    g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0xa6)));
    g.fillEllipse (juce::Rectangle<float> (0.55f * r, 0.34f * r).withCentre ({ cx - 0.32f * r, cy - 0.36f * r }));
}

void drawGlassReflection (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    juce::Path sheen;
    sheen.startNewSubPath (x - 0.10f * w, y + 0.04f * h);
    sheen.lineTo (x + 0.62f * w, y - 0.08f * h);
    sheen.lineTo (x + 0.88f * w, y - 0.08f * h);
    sheen.lineTo (x + 0.18f * w, y + 0.58f * h);
    sheen.closeSubPath();

    // The fade ends at 0.6 of the height, just past the sheen's lowest corner at 0.58, so the
    // sheen is almost gone where it comes to its tip.
    g.setGradientFill ({ juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x0f)), x, y,
                         juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x00)), x, y + 0.6f * h, false });
    g.fillPath (sheen);

    g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x04)));
    g.fillRect (x, y + h - 0.16f * h, w, 0.16f * h);
}

void fillPanelGradient (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    g.setGradientFill (verticalGradient (juce::Colour (panelTopColour).withAlpha (panelAlpha),
                                         juce::Colour (panelBottomColour).withAlpha (panelAlpha), area));
    g.fillRoundedRectangle (area, cornerSize);
}

juce::Rectangle<int> panelGlowImageBounds (juce::Rectangle<float> area)
{
    // Rounding up keeps the last partial pixel of the margin. A panel of zero size still gets a 14
    // x 14 image; the result is empty only once a side is -28 or less.
    const auto width = static_cast<int> (std::ceil ((area.getWidth() + 2.0f * glowMargin) * glowScale));
    const auto height = static_cast<int> (std::ceil ((area.getHeight() + 2.0f * glowMargin) * glowScale));

    if (width <= 0 || height <= 0)
        return {};

    return { width, height };
}

void paintPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float cornerSize)
{
    // The glow is rendered anew on each call, blur included, which makes this the costly part of
    // painting a panel.
    const auto glow = renderPanelGlow (area, accent, cornerSize);

    if (glow.isNull())
        return;

    g.drawImage (glow, area.expanded (glowMargin), juce::RectanglePlacement::stretchToFit);

    g.setColour (accent.withAlpha (static_cast<juce::uint8> (0x6b)));
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                            std::max (0.0f, area.getWidth() - 1.0f), std::max (0.0f, area.getHeight() - 1.0f),
                            cornerSize, 1.0f);
}

float sideColumnScanlineAlpha (float lineY)
{
    // The result swings between 0.02 and 0.04, so no scanline vanishes entirely.
    return std::abs (std::sin (0.7f * lineY)) * 0.02f + 0.02f;
}

void paintSideColumn (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (verticalGradient (juce::Colour (sideColumnTopColour), juce::Colour (sideColumnBottomColour), area));
    g.fillRect (area);

    for (int line = 0;; ++line)
    {
        // Each position is computed from the counter, not by adding 2 repeatedly, so rounding
        // errors do not build up down the column.
        const auto lineY = area.getY() + 2.0f * static_cast<float> (line);

        // Written as a negated comparison so that a NaN coordinate ends the loop at once; a plain
        // test for lineY reaching the bottom would never come true.
        if (! (lineY < area.getBottom()))
            break;

        g.setColour (juce::Colours::white.withAlpha (sideColumnScanlineAlpha (lineY)));
        g.drawLine (area.getX(), lineY, area.getRight(), lineY, 1.0f);
    }

    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x4c)));
    g.drawRect (area, 1.0f);
}

void paintBackdrop (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (verticalGradient (juce::Colour (backdropTopColour), juce::Colour (backdropBottomColour), area));
    g.fillRect (area);

    const auto top = juce::Point<float> (area.getCentreX(), area.getY());
    // The distance between the two points is the radius of the gradient, so the glow fades out at
    // 0.6 of the height in every direction from the middle of the top edge.
    g.setGradientFill ({ juce::Colour (backdropGlowColour).withAlpha (static_cast<juce::uint8> (0x0d)), top,
                         juce::Colour (0x00000000), top.translated (0.0f, 0.6f * area.getHeight()), true });
    g.fillRect (area);
}

void setAccentColour (juce::Component& component, juce::Colour colour)
{
    // An opaque colour has its top bit set and turns negative as an int: 0xff2fb6ff is stored as
    // -13650177. The getter casts back through int to recover the same bits.
    component.getProperties().set (accentColourProperty, static_cast<int> (colour.getARGB()));
}

juce::Colour getAccentColour (const juce::Component& component)
{
    // A component that was never given an accent has no such property and gets the default colour.
    if (const auto* value = component.getProperties().getVarPointer (accentColourProperty))
        return juce::Colour (static_cast<juce::uint32> (static_cast<int> (*value)));

    return juce::Colour (defaultAccentColour);
}
