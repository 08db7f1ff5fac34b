/*
 * Paints labels and rotary knobs for the JUCE components that use this look-and-feel. For a knob,
 * the slider's bounds become one set of measurements that the drawing steps share, and the layers
 * then go down back to front: shadow, tick ring, cap, pointer, hub and the sign on the hub. The
 * pointer angle and the accent are settled before the first layer, and a marked slider at full
 * travel swaps its accent for yellow. Nothing is remembered between calls, so a repaint depends
 * only on the arguments and on the component's own properties and colours.
 */
#include "editor/lookandfeel/CyberpunkLookAndFeel.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"

#include <cmath>

namespace
{
// Only the presence of this property counts, because drawRotarySlider asks contains(). A slider
// that holds it with the value false still gets the full-travel look.
const juce::Identifier atMaxProperty { "brastelAtMax" };

// accentColourAtPosition divides by the travel left above this point, here 0.18, so the value has
// to stay below 1.
constexpr float redBlendStart = 0.82f;

// The measurements of one knob, all derived from its bounds.
struct KnobGeometry
{
    juce::Point<float> centre;
    float ringThickness;
    float capRadius;
    float hubRadius;

    // Bounds of 104 x 104 lose 2 px on each side, which leaves a size of 100, a ring 11 thick, a
    // cap radius of 39 and a hub radius of 8.58. In oblong bounds the shorter side sets the size
    // and the knob stays centred.
    KnobGeometry (int x, int y, int width, int height)
    {
        // Bounds narrower than the 4 px inset count as zero width, not as a negative one.
        const auto w = static_cast<float> (std::max (0, width - 4));
        const auto h = static_cast<float> (std::max (0, height - 4));
        centre = { static_cast<float> (x) + 2.0f + w * 0.5f, static_cast<float> (y) + 2.0f + h * 0.5f };
        const auto size = std::min (w, h);
        // The limits take over at a size below about 73, where the ring stays 8 thick, and above
        // about 145, where it stays 16.
        ringThickness = juce::jlimit (8.0f, 16.0f, size * 0.11f);
        capRadius = size * 0.5f - ringThickness;
        hubRadius = juce::jlimit (5.0f, 13.0f, 0.22f * capRadius);
    }

    // JUCE measures this angle clockwise from 12 o'clock, the same way as a slider's rotary
    // angles, so those can be passed in unchanged.
    juce::Point<float> pointAt (float angle, float distance) const
    {
        return centre.getPointOnCircumference (distance, angle);
    }

    juce::Line<float> radialLine (float angle, float from, float to) const
    {
        return { pointAt (angle, from), pointAt (angle, to) };
    }
};

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
}

juce::ColourGradient radialGradient (juce::Colour inner, juce::Point<float> centre, juce::Colour outer,
                                     juce::Point<float> outerPoint)
{
    return { inner, centre, outer, outerPoint, true };
}

void drawDropShadow (juce::Graphics& g, const KnobGeometry& knob)
{
    // The circles shrink from 15 to 12 to 9 px beyond the cap while their alpha rises from 0
    // through 0.023 to 0.047. They overlap, so the shadow darkens towards the cap.
    for (int i = 9; i > 0; i -= 3)
    {
        const auto step = static_cast<float> (i);
        g.setColour (juce::Colours::black.withAlpha ((1.0f - step / 9.0f) * 0.07f));
        g.fillEllipse (circle (knob.centre.translated (0.0f, 5.0f), knob.capRadius + 6.0f + step));
    }
}

void drawTickRing (juce::Graphics& g, const KnobGeometry& knob, float position, float startAngle, float endAngle,
                   juce::Colour accent)
{
    // Rounding to the nearest tick means that 0.5 lights 25 of the 50, 1.0 lights them all, and a
    // position under about 0.01 lights none.
    const auto lit = static_cast<int> (std::round (position * static_cast<float> (CyberpunkLookAndFeel::numTicks)));
    const auto inner = knob.capRadius + 0.28f * knob.ringThickness;
    const auto outer = knob.capRadius + 0.92f * knob.ringThickness;
    const auto unlit = juce::Colour (0xff20232a).brighter (0.15f);

    for (int i = 0; i < CyberpunkLookAndFeel::numTicks; ++i)
    {
        // Dividing by one less than the count puts the first tick exactly on the start angle and
        // the last exactly on the end angle.
        const auto p = static_cast<float> (i) / static_cast<float> (CyberpunkLookAndFeel::numTicks - 1);
        const auto tick = knob.radialLine (startAngle + p * (endAngle - startAngle), inner, outer);

        if (i < lit)
        {
            // The colour follows the tick's own place on the ring, not the knob's value, so a lit
            // tick keeps its colour as the knob turns further. With 50 ticks the red begins to mix
            // in at index 41, where p is 0.837.
            const auto colour = accentColourAtPosition (accent, p);
            g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x38)));
            // The wide faint line goes under the narrow solid one and shows at its sides as a
            // glow.
            g.drawLine (tick, 4.2f);
            g.setColour (colour);
            g.drawLine (tick, 2.1f);
        }
        else
        {
            g.setColour (unlit);
            g.drawLine (tick, 1.4f);
        }
    }
}

void drawCap (juce::Graphics& g, const KnobGeometry& knob)
{
    const auto r = knob.capRadius;
    const auto c = knob.centre;
    const auto capBounds = circle (c, r);

    // The gradient's light centre sits up and to the left of the cap's centre, which makes the cap
    // look lit from that side.
    auto face = radialGradient (juce::Colour (0xfffbfcfc), c.translated (-0.35f * r, -0.40f * r),
                                juce::Colour (0xffd6dadd), c.translated (0.40f * r, 0.45f * r));
    face.addColour (0.55, juce::Colour (0xfff1f3f4));
    g.setGradientFill (face);
    g.fillEllipse (capBounds);

    {
        // The clip must end with this block. The outline below is centred on the cap's edge, and
        // its outer half would be cut away if the clip still held.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path capOutline;
        capOutline.addEllipse (capBounds);
        g.reduceClipRegion (capOutline);
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x59)));
        g.fillEllipse (c.x - 0.55f * r, c.y - 0.70f * r, 0.90f * r, 0.55f * r);
    }

    g.setColour (juce::Colour (0xffb7bdc1).withAlpha (static_cast<juce::uint8> (0xcc)));
    g.drawEllipse (capBounds, 1.0f);
}

void drawPointerMarks (juce::Graphics& g, const KnobGeometry& knob, float angle)
{
    const auto r = knob.capRadius;
    // The 2.2 px floor applies once the cap radius falls below about 17, so that the dot stays
    // visible on a small knob.
    const auto dotRadius = std::max (0.13f * r, 2.2f);
    const auto dot = knob.pointAt (angle, 0.46f * r);

    g.setGradientFill (radialGradient (juce::Colour (0xffb3bac0), dot.translated (-0.4f * dotRadius, -0.4f * dotRadius),
                                       juce::Colour (0xff7d8388), dot.translated (0.4f * dotRadius, 0.4f * dotRadius)));
    g.fillEllipse (circle (dot, dotRadius));
    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x40)));
    g.drawEllipse (circle (dot, dotRadius), 0.6f);

    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x59)));
    g.drawLine (knob.radialLine (angle, 0.78f * r, 0.95f * r), 1.6f);
}

void drawHub (juce::Graphics& g, const KnobGeometry& knob)
{
    const auto h = knob.hubRadius;
    const auto c = knob.centre;

    g.setGradientFill (radialGradient (juce::Colour (0xff555555), c.translated (-2.0f, -2.0f),
                                       juce::Colour (0xff0a0a0a), c.translated (h, h)));
    g.fillEllipse (circle (c, h));
}

void drawHubCross (juce::Graphics& g, const KnobGeometry& knob, juce::Colour accent)
{
    const auto h = knob.hubRadius;
    const auto c = knob.centre;

    g.setColour (accent.withAlpha (static_cast<juce::uint8> (0x4c)));
    g.drawEllipse (circle (c, h), 1.0f);

    // The hub radius is never below 5, so each arm of the cross is at least 3 px long and ends
    // short of the hub's outline.
    const auto reach = h - 2.0f;
    g.setColour (accent.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawLine (c.x - reach, c.y, c.x + reach, c.y, 0.5f);
    g.drawLine (c.x, c.y - reach, c.x, c.y + reach, 0.5f);
}

// At full travel the hub carries a radiation trefoil: three 60-degree blades at 12, 4 and 8 o'clock.
void drawHubTrefoil (juce::Graphics& g, const KnobGeometry& knob)
{
    const auto h = knob.hubRadius;
    const auto c = knob.centre;
    const auto yellow = juce::Colour (CyberpunkLookAndFeel::maximumYellow);
    const auto pi = juce::MathConstants<float>::pi;

    g.setColour (yellow.withAlpha (static_cast<juce::uint8> (0x40)));
    g.fillEllipse (circle (c, 1.3f * h));

    g.setColour (yellow);
    for (int k = 0; k < 3; ++k)
    {
        // The angles run clockwise from the top: the first blade spans -30 to 30 degrees, the
        // second 90 to 150 and the third 210 to 270.
        const auto from = static_cast<float> (k) * 2.0f * pi / 3.0f - pi / 6.0f;
        juce::Path blade;
        // The 0.3 leaves the inner part of each blade open, and the black dot of 0.17 fits inside
        // that opening without touching the blades.
        blade.addPieSegment (circle (c, h), from, from + pi / 3.0f, 0.3f);
        g.fillPath (blade);
    }

    g.setColour (juce::Colours::black);
    g.fillEllipse (circle (c, 0.17f * h));

    g.setColour (yellow.withAlpha (static_cast<juce::uint8> (0x99)));
    g.drawEllipse (circle (c, h), 1.0f);
}
} // namespace

CyberpunkLookAndFeel::CyberpunkLookAndFeel()
{
    setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe9edf2));
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    // drawLabel finds this colour for a label that has no text colour of its own.
    setColour (juce::Label::textColourId, juce::Colour (0xff7d8590));
}

void CyberpunkLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();

    // Only a plate the label asked for itself counts; one inherited from a parent or this
    // look-and-feel would put plates behind every caption.
    if (label.isColourSpecified (juce::Label::backgroundColourId)
        && label.findColour (juce::Label::backgroundColourId).getARGB() != 0x00000000)
    {
        const auto plate = bounds.toFloat();
        g.setColour (label.findColour (juce::Label::backgroundColourId));
        g.fillRoundedRectangle (plate, 6.0f);
        g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x8c)));
        // The half-pixel inset lets the 1 px line fall on whole pixels, and the lower limit of
        // zero covers labels less than a pixel wide or high.
        g.drawRoundedRectangle (plate.getX() + 0.5f, plate.getY() + 0.5f, std::max (0.0f, plate.getWidth() - 1.0f),
                                std::max (0.0f, plate.getHeight() - 1.0f), 6.0f, 1.0f);
    }

    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (label.getFont());
    // Only the drawn text is capitalised; the label keeps its text as it was set.
    g.drawFittedText (label.getText().toUpperCase(), bounds, label.getJustificationType(), 1, 0.0f);
}

juce::Font CyberpunkLookAndFeel::getLabelFont (juce::Label&)
{
    return juce::Font (juce::FontOptions (11.0f, juce::Font::bold).withKerningFactor (0.06f));
}

void CyberpunkLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPosProportional, float rotaryStartAngle,
                                             float rotaryEndAngle, juce::Slider& slider)
{
    const KnobGeometry knob (x, y, width, height);
    const auto valueAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // The tolerance lets a position that float rounding leaves just under 1 still count as full
    // travel.
    const auto atMaximum = slider.getProperties().contains (atMaxProperty) && sliderPosProportional >= 0.999f;
    const auto accent = atMaximum ? juce::Colour (maximumYellow) : getAccentColour (slider);

    // Later layers cover earlier ones. The cap has to follow the shadow, whose circles run right
    // under it, and the hub has to come before the sign drawn on it.
    drawDropShadow (g, knob);
    drawTickRing (g, knob, sliderPosProportional, rotaryStartAngle, rotaryEndAngle, accent);
    drawCap (g, knob);
    drawPointerMarks (g, knob, valueAngle);
    drawHub (g, knob);

    if (atMaximum)
        drawHubTrefoil (g, knob);
    else
        drawHubCross (g, knob, accent);
}

juce::Colour accentColourAtPosition (juce::Colour accent, float position)
{
    if (position < redBlendStart)
        return accent;

    // At position 0.91 the fraction is 0.09 / 0.18, halfway to red. The limit keeps the fraction
    // within 0..1 for a position above 1.
    return accent.interpolatedWith (juce::Colour (CyberpunkLookAndFeel::tickRed),
                                    juce::jlimit (0.0f, 1.0f, (position - redBlendStart) / (1.0f - redBlendStart)));
}
