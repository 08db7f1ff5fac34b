// Draws Brastel's two embedded pictures from vector shapes and writes them as PNG files:
//   vellmark_monogram.png  881 x 732, with transparency: the maker's mark, a faceted V under a scale
//   dorvane_about.png      213 x 260, opaque: a lit panel meter on a dark bench
// Usage: BrastelArtwork <output folder>. The drawing is deterministic, so the committed files can
// be checked against a fresh run.

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // Angles are radians clockwise from twelve o'clock, the convention of addCentredArc, so ticks
    // and needles line up with arcs. Since y grows downwards, the cosine is subtracted: angle 0
    // lands straight above the centre.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::ColourGradient vertical (juce::Colour top, float topY, juce::Colour bottom, float bottomY)
{
    // Equal x values make the blend depend on y alone; the final false asks for a linear gradient,
    // not a radial one.
    return { top, 0.0f, topY, bottom, 0.0f, bottomY, false };
}

// --- the monogram ------------------------------------------------------------------------------

juce::Path monogramV (float w, float h)
{
    // Two slanted blades meeting in a point, with a notch cut into the top of each.
    juce::Path v;
    v.startNewSubPath (0.17f * w, 0.30f * h);
    v.lineTo (0.33f * w, 0.30f * h);
    // This inner corner is also the needle's pivot and a corner of the lit face in drawMonogram,
    // so the three must move together.
    v.lineTo (0.50f * w, 0.74f * h);
    v.lineTo (0.67f * w, 0.30f * h);
    v.lineTo (0.83f * w, 0.30f * h);
    v.lineTo (0.55f * w, 0.95f * h);
    v.lineTo (0.45f * w, 0.95f * h);
    v.closeSubPath();
    return v;
}

void drawScaleArc (juce::Graphics& g, juce::Point<float> centre, float radius, float w)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, -0.95f, 0.95f, true);
    g.setColour (juce::Colour (0xffd9dde2));
    g.strokePath (arc, juce::PathStrokeType (0.018f * w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks 0.19 radians apart span exactly the arc above: i = 0 gives -0.95, i = 5
        // gives 0 and i = 10 gives 0.95.
        const auto angle = -0.95f + 1.9f * static_cast<float> (i) / 10.0f;
        const auto major = i % 5 == 0;
        // The arc's stroke reaches only 0.009 w beyond its radius, so starting at 0.02 w leaves a
        // small gap before each tick.
        const auto inner = onCircle (centre, radius + 0.02f * w, angle);
        const auto outer = onCircle (centre, radius + (major ? 0.085f : 0.055f) * w, angle);
        g.setColour (i >= 8 ? juce::Colour (0xffff3b30) : juce::Colour (0xffd9dde2));
        g.drawLine ({ inner, outer }, (major ? 0.020f : 0.013f) * w);
    }
}

void drawMonogram (juce::Graphics& g, float w, float h)
{
    // The shapes below leave more room above than below; lift them to the middle.
    g.addTransform (juce::AffineTransform::translation (0.0f, -0.08f * h));
    const auto v = monogramV (w, h);

    // A soft shadow under the blades, then the blades in brushed amber with a lit left face.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // At 881 x 732 the shadow falls about 11 pixels right and 13 down. It has to be filled first,
    // so that the blades cover all but its edge.
    g.fillPath (v, juce::AffineTransform::translation (0.012f * w, 0.018f * h));

    juce::ColourGradient metal (juce::Colour (0xffffd36b), 0.2f * w, 0.3f * h, juce::Colour (0xffb86a00), 0.8f * w, 0.95f * h, false);
    metal.addColour (0.45, juce::Colour (0xffffb000));
    g.setGradientFill (metal);
    g.fillPath (v);

    juce::Path leftFace;
    // These corners repeat the left half of monogramV's outline; a change there must be made here
    // too, or the highlight will spill over the blade.
    leftFace.startNewSubPath (0.17f * w, 0.30f * h);
    leftFace.lineTo (0.33f * w, 0.30f * h);
    leftFace.lineTo (0.50f * w, 0.74f * h);
    leftFace.lineTo (0.45f * w, 0.95f * h);
    leftFace.closeSubPath();
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.fillPath (leftFace);

    g.setColour (juce::Colour (0xff3a2200).withAlpha (0.8f));
    // Stroked after the translucent highlight, so the outline keeps one colour all the way round.
    g.strokePath (v, juce::PathStrokeType (0.008f * w, juce::PathStrokeType::mitered));

    // The calibration scale that crowns the mark, with its needle resting in the middle.
    const juce::Point<float> pivot { 0.5f * w, 0.74f * h };
    drawScaleArc (g, pivot, 0.40f * h, w);

    // The needle ends level with the long ticks: 0.50 h is 366 pixels, and the ticks reach 0.40 h
    // + 0.085 w, about 368.
    const auto tip = onCircle (pivot, 0.50f * h, 0.18f);
    g.setColour (juce::Colour (0xffff3b30));
    g.drawLine ({ onCircle (pivot, 0.22f * h, 0.18f), tip }, 0.012f * w);
    g.fillEllipse (juce::Rectangle<float> (0.03f * w, 0.03f * w).withCentre (tip));
}

// --- the About picture -------------------------------------------------------------------------

void drawBench (juce::Graphics& g, float w, float h)
{
    g.setGradientFill (vertical (juce::Colour (0xff101a26), 0.0f, juce::Colour (0xff05070a), h));
    g.fillRect (0.0f, 0.0f, w, h);

    // A faint measurement grid behind everything.
    g.setColour (juce::Colour (0xff2fb6ff).withAlpha (0.07f));
    for (float x = 0.0f; x < w; x += 0.0625f * w)
        g.drawLine (x, 0.0f, x, h, 1.0f);
    // The step is taken from the width here as well, which keeps the grid cells square, about 13
    // pixels a side.
    for (float y = 0.0f; y < h; y += 0.0625f * w)
        g.drawLine (0.0f, y, w, y, 1.0f);

    // A radial glow that fades out 0.54 h from its centre. The end colour is the same blue at zero
    // alpha, so the tint holds while the strength falls.
    g.setGradientFill ({ juce::Colour (0xff2fb6ff).withAlpha (0.22f), 0.5f * w, 0.36f * h,
                         juce::Colour (0x002fb6ff), 0.5f * w, 0.9f * h, true });
    g.fillRect (0.0f, 0.0f, w, h);
}

void drawMeterFace (juce::Graphics& g, juce::Rectangle<float> face)
{
    g.setColour (juce::Colour (0xff1b1e23));
    // The bezel, corner radii, tick lengths and line widths are in pixels, so they do not follow a
    // change of picture size as the face does.
    g.fillRoundedRectangle (face.expanded (6.0f), 10.0f);
    g.setGradientFill (vertical (juce::Colour (0xfff4ead2), face.getY(), juce::Colour (0xffd8c9a4), face.getBottom()));
    g.fillRoundedRectangle (face, 6.0f);

    const juce::Point<float> pivot { face.getCentreX(), face.getBottom() - 0.12f * face.getHeight() };
    // At the 213 x 260 size the face is about 94 pixels high: the radius is 67, and a long tick
    // ends 79 above the pivot, some 3 pixels short of the upper edge.
    const auto radius = 0.72f * face.getHeight();

    for (int i = 0; i <= 20; ++i)
    {
        const auto angle = -0.9f + 1.8f * static_cast<float> (i) / 20.0f;
        const auto major = i % 5 == 0;
        // Tick 15 stands at -0.9 + 1.8 * 15 / 20 = 0.45, where the red arc below begins; the two
        // have to change together.
        g.setColour (i >= 15 ? juce::Colour (0xffd8281e) : juce::Colour (0xff2a2622));
        g.drawLine ({ onCircle (pivot, radius, angle), onCircle (pivot, radius + (major ? 12.0f : 7.0f), angle) },
                    major ? 2.0f : 1.0f);
    }

    juce::Path redZone;
    // The 4-pixel stroke is centred on this radius, so it covers radius - 6 to radius - 2 and
    // stays clear of the ticks.
    redZone.addCentredArc (pivot.x, pivot.y, radius - 4.0f, radius - 4.0f, 0.0f, 0.45f, 0.9f, true);
    g.setColour (juce::Colour (0xffd8281e));
    g.strokePath (redZone, juce::PathStrokeType (4.0f));

    // Ticks are 0.09 radians apart, so this points just past tick 13, short of the red zone.
    const auto needleAngle = 0.28f;
    g.setColour (juce::Colour (0xff15171a));
    g.drawLine ({ pivot, onCircle (pivot, radius + 8.0f, needleAngle) }, 2.0f);
    g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot));

    // A glass sheen across the upper face.
    juce::Path sheen;
    // The sheen comes last because it must lie over the scale and the needle, as glass would.
    sheen.startNewSubPath (face.getX(), face.getY() + 0.35f * face.getHeight());
    sheen.lineTo (face.getX() + 0.6f * face.getWidth(), face.getY());
    sheen.lineTo (face.getRight(), face.getY());
    sheen.lineTo (face.getRight(), face.getY() + 0.1f * face.getHeight());
    sheen.lineTo (face.getX(), face.getY() + 0.6f * face.getHeight());
    sheen.closeSubPath();
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillPath (sheen);
}

void drawKnobRow (juce::Graphics& g, float w, float y)
{
    const juce::Colour accents[] { juce::Colour (0xff2fb6ff), juce::Colour (0xffffb000), juce::Colour (0xffff3b30) };

    for (int i = 0; i < 3; ++i)
    {
        const juce::Point<float> centre { w * (0.25f + 0.25f * static_cast<float> (i)), y };
        juce::Path ring;
        // The full sweep runs from -2.4 to 2.4 radians, and the knobs stand at one, two and three
        // thirds of it: the rings end at -0.8, 0.8 and 2.4. The pointer below uses the same
        // expression, so it meets the ring's end.
        ring.addCentredArc (centre.x, centre.y, 19.0f, 19.0f, 0.0f, -2.4f, -2.4f + 1.6f * static_cast<float> (i + 1), true);
        g.setColour (accents[i]);
        g.strokePath (ring, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        g.setGradientFill ({ juce::Colour (0xfffbfcfc), centre.translated (-5.0f, -6.0f), juce::Colour (0xffb7bdc1),
                             centre.translated (8.0f, 9.0f), true });
        // The cap's radius of 14 leaves 3.5 pixels to the inner edge of the ring.
        g.fillEllipse (juce::Rectangle<float> (28.0f, 28.0f).withCentre (centre));
        g.setColour (juce::Colour (0xff20232a));
        g.drawLine ({ centre, onCircle (centre, 11.0f, -2.4f + 1.6f * static_cast<float> (i + 1)) }, 2.0f);
    }
}

void drawLamp (juce::Graphics& g, juce::Point<float> centre)
{
    g.setColour (juce::Colour (0xffffb000).withAlpha (0.25f));
    // The wide translucent halo goes down before the lens, which would otherwise be tinted by it.
    g.fillEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (centre));
    g.setGradientFill ({ juce::Colour (0xffffe7a8), centre.translated (-2.0f, -2.0f), juce::Colour (0xffc77800),
                         centre.translated (6.0f, 6.0f), true });
    g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (centre));
}

void drawAboutPicture (juce::Graphics& g, float w, float h)
{
    // The bench paints the whole picture opaquely, so it must come before everything else. The
    // other parts keep to separate bands of the height, from the meter at the top to the ruler at
    // 0.9 h.
    drawBench (g, w, h);
    drawMeterFace (g, { 0.12f * w, 0.14f * h, 0.76f * w, 0.36f * h });
    drawLamp (g, { 0.5f * w, 0.60f * h });
    drawKnobRow (g, w, 0.76f * h);

    g.setColour (juce::Colour (0xff2fb6ff).withAlpha (0.5f));
    g.drawLine (0.1f * w, 0.9f * h, 0.9f * w, 0.9f * h, 1.0f);
    for (int i = 0; i <= 16; ++i)
    {
        // Seventeen ticks cover the base line from 0.1 w to 0.9 w; every fourth is twice as long
        // as the rest.
        const auto x = (0.1f + 0.05f * static_cast<float> (i)) * w;
        g.drawLine (x, 0.9f * h, x, (i % 4 == 0 ? 0.87f : 0.885f) * h, 1.0f);
    }
}

// --- output ------------------------------------------------------------------------------------

bool writePicture (const juce::File& file, juce::Image::PixelFormat format, int width, int height,
                   void (*draw) (juce::Graphics&, float, float))
{
    // The image is cleared first, so whatever an ARGB drawing leaves unpainted stays transparent.
    // The software image type keeps the rendering in JUCE's own code instead of the platform's.
    juce::Image image (format, width, height, true, juce::SoftwareImageType());
    {
        // The inner scope ends the graphics context, and with it the drawing, before the image is
        // encoded.
        juce::Graphics g (image);
        draw (g, static_cast<float> (width), static_cast<float> (height));
    }

    // FileOutputStream opens an existing file at its end, so without this the new PNG would be
    // appended to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char** argv)
{
    // The count includes the program's own name. Wrong usage returns 2, a failed write 1.
    if (argc != 2)
    {
        std::cerr << "usage: BrastelArtwork <output folder>\n";
        return 2;
    }

    // A relative argument is resolved against the working directory, while getChildFile takes an
    // absolute path as it is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    // The second picture is not attempted when the first fails; when only the second fails, the
    // first stays on disk.
    const auto ok = writePicture (folder.getChildFile ("vellmark_monogram.png"), juce::Image::ARGB, 881, 732, drawMonogram)
                    && writePicture (folder.getChildFile ("dorvane_about.png"), juce::Image::RGB, 213, 260, drawAboutPicture);

    if (! ok)
        std::cerr << "could not write the pictures into " << folder.getFullPathName() << "\n";

    return ok ? 0 : 1;
}
