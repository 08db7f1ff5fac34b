/*
 * Draws an emblem in code and animates it when either clip flag is set. The timer polls the flags
 * and may start a flash, which sets flash to 1 and picks a random offset; further ticks bring the
 * level down to zero. Painting derives offset, stretch, strobe and fade from that level and the
 * frame counter, and at zero draws a single steady symbol. The same symbol routine serves the
 * steady logo and the coloured copies.
 */
#include "editor/widgets/NuclearLogo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr juce::uint32 amber = 0xffffc400;
constexpr juce::uint32 flashRed = 0xffff0000;
constexpr juce::uint32 flashCyan = 0xff00ffff;

// Length and width are fractions of the ring's radius, so the drips scale with the logo.
struct Drip
{
    float angleDegrees;
    float length;
    float width;
};

constexpr std::array<Drip, 10> drips { { { 20.0f, 0.18f, 0.10f }, { 55.0f, 0.28f, 0.14f }, { 95.0f, 0.40f, 0.16f },
                                         { 135.0f, 0.26f, 0.13f }, { 168.0f, 0.42f, 0.17f }, { 200.0f, 0.32f, 0.14f },
                                         { 235.0f, 0.40f, 0.16f }, { 270.0f, 0.22f, 0.11f }, { 305.0f, 0.15f, 0.10f },
                                         { 340.0f, 0.24f, 0.11f } } };

// Distance multiplies the ring's mean outer radius, so values above 1 lie outside it. The diameter
// is in plain drawing units and doesn't grow with the logo.
struct SpatterDot
{
    float angleDegrees;
    float distance;
    float diameter;
};

constexpr std::array<SpatterDot, 11> spatter { { { 10.0f, 1.2f, 4.5f }, { 48.0f, 1.3f, 2.8f }, { 80.0f, 1.14f, 3.6f },
                                                 { 118.0f, 1.32f, 2.4f }, { 150.0f, 1.18f, 3.2f }, { 185.0f, 1.28f, 4.2f },
                                                 { 218.0f, 1.16f, 2.8f }, { 250.0f, 1.24f, 4.6f }, { 285.0f, 1.12f, 2.4f },
                                                 { 315.0f, 1.27f, 3.4f }, { 350.0f, 1.15f, 3.8f } } };

constexpr int ringSteps = 40;

// Angles run clockwise from 12 o'clock.
juce::Point<float> pointAt (juce::Point<float> centre, float angle, float distance)
{
    return { centre.x + distance * std::sin (angle), centre.y - distance * std::cos (angle) };
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

template <typename RadiusAt>
void addRingContour (juce::Path& path, juce::Point<float> centre, int first, int step, RadiusAt radiusAt)
{
    // The count n runs to ringSteps inclusive, so the final point repeats the first angle one full
    // turn on. The index i may run down as well as up, from 40 to 0 for the reversed contour.
    for (int n = 0, i = first; n <= ringSteps; ++n, i += step)
    {
        const auto theta = juce::MathConstants<float>::twoPi * static_cast<float> (i) / static_cast<float> (ringSteps);
        const auto point = pointAt (centre, theta, radiusAt (theta));

        if (n == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    path.closeSubPath();
}

// A wobbly band: the inner contour runs the other way round, so non-zero winding leaves a hole.
void fillRing (juce::Graphics& g, juce::Point<float> centre, float r)
{
    juce::Path ring;
    addRingContour (ring, centre, 0, 1, [r] (float theta) {
        // Theta is multiplied by whole numbers only, so the radius after a full turn equals the
        // one at the start and the outline closes without a step.
        return 0.92f * r * (1.0f + 0.08f * std::sin (6.0f * theta) + 0.05f * std::cos (13.0f * theta + 1.7f));
    });
    addRingContour (ring, centre, ringSteps, -1, [r] (float theta) {
        // The two contours can't cross: the inner one reaches at most 0.66 x 1.05, about 0.69 r,
        // while the outer one stays above 0.92 x 0.87, about 0.80 r.
        return 0.66f * r * (1.0f + 0.05f * std::sin (8.0f * theta + 0.9f));
    });
    g.fillPath (ring);
}

// Every drip hangs straight down from its anchor on the ring, whatever the anchor's angle.
void fillDrips (juce::Graphics& g, juce::Point<float> centre, float r)
{
    for (const auto& drip : drips)
    {
        const auto anchor = pointAt (centre, juce::degreesToRadians (drip.angleDegrees), 0.92f * r);
        const auto length = drip.length * r;
        const auto width = drip.width * r;

        // The streak tapers to 0.32 of its width. With r at 100, the drip at 95 degrees is 40
        // long, 16 wide at the top and 5.12 at the foot.
        juce::Path streak;
        streak.startNewSubPath (anchor.x - 0.5f * width, anchor.y);
        streak.lineTo (anchor.x + 0.5f * width, anchor.y);
        streak.lineTo (anchor.x + 0.16f * width, anchor.y + length);
        streak.lineTo (anchor.x - 0.16f * width, anchor.y + length);
        streak.closeSubPath();
        g.fillPath (streak);

        // A round bead centred on the foot, slightly wider than it: 6.4 across in the same
        // example, reaching 3.2 below the streak.
        g.fillEllipse (anchor.x - 0.2f * width, anchor.y + length - 0.2f * width, 0.4f * width, 0.4f * width);
    }
}

void fillSpatter (juce::Graphics& g, juce::Point<float> centre, float r)
{
    for (const auto& dot : spatter)
        g.fillEllipse (circle (pointAt (centre, juce::degreesToRadians (dot.angleDegrees), 0.92f * r * dot.distance),
                               0.5f * dot.diameter));
}

void fillTrefoil (juce::Graphics& g, juce::Point<float> centre, float bladeRadius)
{
    for (int k = 0; k < 3; ++k)
    {
        // Blades are centred at 0, 120 and 240 degrees and span 60 each, leaving equal gaps. The
        // inner proportion of 0.34 keeps them clear of the hub.
        const auto middle = 120.0f * static_cast<float> (k);
        juce::Path blade;
        blade.addPieSegment (circle (centre, 0.92f * bladeRadius), juce::degreesToRadians (middle - 30.0f),
                             juce::degreesToRadians (middle + 30.0f), 0.34f);
        g.fillPath (blade);
    }
}
} // namespace

NuclearLogo::NuclearLogo (const std::atomic<bool>* inputClip, const std::atomic<bool>* outputClip, juce::int64 randomSeed)
    : inputClipSource (inputClip), outputClipSource (outputClip), random (randomSeed)
{
    startTimer (tickIntervalMs);
}

NuclearLogo::~NuclearLogo()
{
    stopTimer();
}

void NuclearLogo::startFlash()
{
    flash = 1.0f;
    // The offset lies within 11 units sideways and 8 vertically of the centre. X is drawn before
    // y; swapping the two would change the sequence that a given seed produces.
    jitterX = (random.nextFloat() - 0.5f) * 22.0f;
    jitterY = (random.nextFloat() - 0.5f) * 16.0f;
}

// A new flash starts only once the last one has nearly died away, so a clip that persists
// flashes about every 0.7 s rather than freezing the logo mid-flash.
void NuclearLogo::timerCallback()
{
    // The flags are only read here, not cleared, so how long a clip goes on flashing depends on
    // whoever resets them.
    if ((inputClipSource->load() || outputClipSource->load()) && flash < 0.05f)
        startFlash();

    if (flash > 0.0f)
    {
        ++flashFrame;
        // The decay already applies on the starting tick, so painting first sees 0.955. After 22
        // ticks the level is 0.01, low enough for a new flash; otherwise the next tick reaches
        // exactly zero and its repaint brings back the steady symbol.
        flash = std::max (0.0f, flash - flashDecayPerTick);
        repaint();
    }
}

void NuclearLogo::drawFlashCopy (juce::Graphics& g, juce::Point<float> centre, float radius, float stretch,
                                 juce::Colour colour) const
{
    juce::Graphics::ScopedSaveState state (g);
    // Scaling one axis by stretch and the other by its inverse keeps the area: 1.1 times as wide
    // means about 0.91 times as tall. Scaling about the symbol's own centre keeps it from
    // drifting.
    g.addTransform (juce::AffineTransform::scale (stretch, 1.0f / stretch, centre.x, centre.y));
    drawNuclearSymbol (g, centre, radius, colour);
}

void NuclearLogo::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto r = std::min (w, h) * 0.5f;
    const juce::Point<float> centre { w * 0.5f, h * 0.5f };

    if (flash <= 0.0f)
    {
        drawNuclearSymbol (g, centre, r, juce::Colour (amber));
        return;
    }

    const auto dx = flash * jitterX;
    const auto dy = flash * jitterY;
    // The sign flips with each frame, so the copies alternate between wide and tall; at a level of
    // 0.5 they swing between 1.06 and 0.94.
    const auto stretch = 1.0f + 0.12f * flash * (flashFrame % 2 == 0 ? 1.0f : -1.0f);
    // In the stronger half of the flash, each third frame leaves out the main symbol and shows
    // only the copies.
    const auto strobe = flash > 0.5f && flashFrame % 3 == 0;

    // The two copies move in opposite directions by the full offset and the main symbol by half of
    // it, so the three converge as the level falls.
    drawFlashCopy (g, centre.translated (dx, -dy), r, stretch, juce::Colour (flashRed).withAlpha (std::min (1.0f, 0.85f * flash)));
    drawFlashCopy (g, centre.translated (-dx, dy), r, stretch, juce::Colour (flashCyan).withAlpha (std::min (1.0f, 0.75f * flash)));

    // The white burst lasts three ticks, at levels 0.955, 0.91 and 0.865, with an alpha of about
    // 0.21, 0.12 and 0.03.
    if (flash > 0.85f)
    {
        g.setColour (juce::Colours::white.withAlpha ((flash - 0.85f) * 2.0f));
        g.fillEllipse (circle (centre, r));
    }

    if (! strobe)
        drawNuclearSymbol (g, centre.translated (0.5f * dx, 0.5f * dy), r,
                           juce::Colour (amber).interpolatedWith (juce::Colour (flashRed), 0.7f * flash));
}

void NuclearLogo::drawNuclearSymbol (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    // The margin leaves room for what hangs outside the ring: the lowest drip, at 168 degrees,
    // ends with its bead about 1.35 r below the centre, which is 0.97 of the given radius.
    const auto r = 0.72f * radius;
    const auto bladeRadius = 0.58f * r;

    // withAlpha replaces the colour's alpha instead of multiplying it, so the halo is equally
    // faint on solid and translucent symbols.
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x1a)));
    g.fillEllipse (circle (centre, 1.08f * r));

    g.setColour (colour);
    fillRing (g, centre, r);
    fillDrips (g, centre, r);
    fillSpatter (g, centre, r);
    fillTrefoil (g, centre, bladeRadius);

    // The hub stays opaque black even on the translucent flash copies.
    const auto hub = circle (centre, 0.16f * bladeRadius);
    g.setColour (juce::Colours::black);
    g.fillEllipse (hub);
    g.setColour (colour);
    g.drawEllipse (hub, 1.0f);
}
