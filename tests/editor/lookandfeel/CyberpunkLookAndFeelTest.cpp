/*
 * Renders labels and rotary sliders through the look and feel and compares chosen pixels with
 * colours worked out from the geometry. A knob test builds a slider with its own look and feel,
 * sets the accent and any property on it, renders it once, then samples ticks, cap and hub in
 * logical units. Label tests go through one helper that attaches the look and feel for a single
 * render. The sampled radii belong to a 160-unit knob, so another size needs its own numbers.
 */
#include "editor/lookandfeel/CyberpunkLookAndFeel.h"

#include "editor/PictureCounts.h"
#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// JUCE measures rotary angles clockwise from 12 o'clock, so the travel runs from 216 degrees to
// 504, which is 144 after a full turn. That is a sweep of 288 degrees with the gap at the bottom.
constexpr float startAngle = 1.2f * pi;
constexpr float endAngle = 2.8f * pi;
constexpr juce::uint32 blue = 0xff2fb6ff;
constexpr juce::uint32 amber = 0xffffb000;
constexpr juce::uint32 red = 0xffff3b30;
constexpr juce::uint32 yellow = 0xfff5e642;
constexpr juce::uint32 unlitTick = 0xff3d3f45;

// The knob is drawn at three times its size so that even the thinnest tick covers whole pixels.
constexpr float knobScale = 3.0f;
constexpr int knobSize = 160;
// For a 160 x 160 knob: centre (80, 80), cap radius 62, ring 16 thick, hub radius 13.
const juce::Point<float> knobCentre (80.0f, 80.0f);
// This is 71.6 units from the centre, inside the ring that runs from 62 to 78.
constexpr float tickMiddle = 62.0f + 0.6f * 16.0f;
constexpr float hubRadius = 13.0f;

struct Knob
{
    explicit Knob (double value)
    {
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRotaryParameters (startAngle, endAngle, true);
        // A range of 0 to 1 makes the slider's value equal to its proportion of travel, which the
        // expected tick counts rely on.
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
    }

    ~Knob() { slider.setLookAndFeel (nullptr); }

    juce::Image render() { return pictures::renderAt (slider, knobSize, knobSize, knobScale); }

    // Declared before the slider so that it is destroyed after it; the destructor has already
    // detached the two by then.
    CyberpunkLookAndFeel lookAndFeel;
    juce::Slider slider;
};

// Samples one of 50 ticks, numbered 0 to 49. Dividing by 49 puts the first and last ticks exactly
// on the two end angles, about 5.9 degrees between neighbours.
juce::Colour tickColour (const juce::Image& image, int tick)
{
    const auto angle = startAngle + static_cast<float> (tick) / 49.0f * (endAngle - startAngle);
    return pictures::pixelAt (image, knobCentre.getPointOnCircumference (tickMiddle, angle), knobScale);
}

// Ticks below 0.82 of the sweep keep the accent, and the rest blend linearly to red. Tick 40 is at
// 0.816 and stays pure, tick 41 at 0.837 is about 9 percent red, and tick 49 is fully red.
juce::Colour expectedLitTick (juce::Colour accent, int tick)
{
    const auto p = static_cast<float> (tick) / 49.0f;
    return p < 0.82f ? accent : accent.interpolatedWith (juce::Colour (red), (p - 0.82f) / 0.18f);
}

struct TickCase
{
    double value;
    int litTicks;
    juce::uint32 accent;
};

class KnobTickRing : public testing::TestWithParam<TickCase>
{
};

struct PlateCase
{
    const char* name;
    bool ownColour;
    juce::uint32 background;
    bool plate;
    bool outline;
};

class LabelPlate : public testing::TestWithParam<PlateCase>
{
};

// Detaches the look and feel again after the render, so the label holds no pointer to it
// afterwards.
juce::Image renderLabel (juce::Label& label, CyberpunkLookAndFeel& lookAndFeel, int width, int height)
{
    label.setLookAndFeel (&lookAndFeel);
    auto image = pictures::renderAt (label, width, height);
    label.setLookAndFeel (nullptr);
    return image;
}

// The rows in which a picture has any ink.
juce::Range<int> inkedRows (const juce::Image& image)
{
    // The first inked row is kept and the last one overwritten, and the end is exclusive. A blank
    // picture gives { -1, 0 }, whose length is 1, so callers need a lower bound above that to
    // prove there is ink.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
            {
                first = first < 0 ? y : first;
                last = y;
            }
    return { first, last + 1 };
}
} // namespace

TEST (DefaultTypeface, IsARealFontWithOutlines)
{
    const juce::Font font (juce::FontOptions (11.0f, juce::Font::bold));
    // The ink heights measured further down depend on which font the default resolves to, so it is
    // pinned here.
    EXPECT_EQ (font.getTypefacePtr()->getName(), "DejaVu Sans");

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "A", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    EXPECT_FALSE (outline.isEmpty());
    EXPECT_GT (outline.getBounds().getHeight(), 6.0f);
}

TEST (CyberpunkLookAndFeelColours, SetTheTextColoursOverTheV4Scheme)
{
    CyberpunkLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffe9edf2u);
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (lookAndFeel.findColour (juce::Label::textColourId).getARGB(), 0xff7d8590u);
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), juce::LookAndFeel_V4().findColour (juce::Slider::thumbColourId));
}

TEST (CyberpunkLabelFont, IsTheSameSmallBoldFontForEveryLabel)
{
    CyberpunkLookAndFeel lookAndFeel;
    juce::Label caption;
    juce::Label value;
    // A label's own 20-unit font must not change the answer of getLabelFont, although the drawing
    // itself does use the label's font.
    value.setFont (juce::Font (juce::FontOptions (20.0f)));

    for (auto* label : { &caption, &value })
    {
        const auto font = lookAndFeel.getLabelFont (*label);
        EXPECT_FLOAT_EQ (font.getHeight(), 11.0f);
        EXPECT_TRUE (font.isBold());
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.06f);
        EXPECT_TRUE (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName());
    }
}

TEST (CyberpunkLabel, DrawsItsTextInCapitalsInItsOwnFontAndColour)
{
    CyberpunkLookAndFeel lookAndFeel;
    juce::Label lower;
    juce::Label upper;
    for (auto* label : { &lower, &upper })
    {
        label->setFont (juce::Font (juce::FontOptions (20.0f, juce::Font::bold)));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffffb000));
    }
    lower.setText ("input", juce::dontSendNotification);
    upper.setText ("INPUT", juce::dontSendNotification);

    const auto lowerImage = renderLabel (lower, lookAndFeel, 120, 30);
    const auto upperImage = renderLabel (upper, lookAndFeel, 120, 30);
    pictures::saveRender (lowerImage);

    EXPECT_EQ (pictures::differingPixels (lowerImage, upperImage), 0);
    // Capitals are made while drawing; the stored text keeps its case.
    EXPECT_EQ (lower.getText(), "input");

    // Capitals of a 20-unit font stand about 14.6 high: the ink spans most of the label's middle.
    const auto rows = inkedRows (lowerImage);
    // The lower bound also rules out the 11-unit font from getLabelFont, whose capitals would
    // stand only about 8 rows high.
    EXPECT_GE (rows.getLength(), 13);
    EXPECT_LE (rows.getLength(), 17);

    bool sawTextColour = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            sawTextColour = sawTextColour || lowerImage.getPixelAt (x, y).getARGB() == 0xffffb000;
    EXPECT_TRUE (sawTextColour);
}

TEST (CyberpunkLabel, KeepsLongTextOnOneLine)
{
    CyberpunkLookAndFeel lookAndFeel;
    juce::Label label;
    label.setFont (juce::Font (juce::FontOptions (12.0f)));
    label.setJustificationType (juce::Justification::centred);
    label.setText ("a caption far too long for its little label", juce::dontSendNotification);

    const auto image = renderLabel (label, lookAndFeel, 60, 60);
    pictures::saveRender (image);

    const auto rows = inkedRows (image);
    // One line of a 12-unit font fits in 13 rows, while wrapped text would need more. Starting
    // below row 20 shows that the line sits near the middle of the 60 rows and not at the top.
    EXPECT_GT (rows.getLength(), 4);
    EXPECT_LE (rows.getLength(), 13);
    EXPECT_GT (rows.getStart(), 20);
}

TEST_P (LabelPlate, IsDrawnOnlyForTheLabelsOwnVisibleBackground)
{
    CyberpunkLookAndFeel lookAndFeel;
    juce::Component parent;
    juce::Label label;
    parent.addAndMakeVisible (label);
    // The green is a decoy: a background looked up through the parent would show in the plate
    // pixel.
    parent.setColour (juce::Label::backgroundColourId, juce::Colour (0xff00ff00));

    if (GetParam().ownColour)
        label.setColour (juce::Label::backgroundColourId, juce::Colour (GetParam().background));
    else
        lookAndFeel.setColour (juce::Label::backgroundColourId, juce::Colour (GetParam().background));

    const auto image = renderLabel (label, lookAndFeel, 80, 24);
    pictures::saveRender (image);

    const auto plate = image.getPixelAt (10, 12);
    const auto outline = image.getPixelAt (40, 0);
    // The cast selects the withAlpha overload that takes 0 to 255; the float overload takes a
    // proportion from 0 to 1.
    const auto black = juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x8c));

    if (GetParam().plate)
    {
        EXPECT_EQ (plate.getARGB(), GetParam().background);
        EXPECT_TRUE (pictures::coloursNear (outline, juce::Colour (GetParam().background).overlaidWith (black), 2));
    }
    else if (GetParam().outline)
    {
        EXPECT_EQ (plate.getAlpha(), 0);
        EXPECT_TRUE (pictures::coloursNear (outline, black, 1));
    }
    else
    {
        EXPECT_EQ (plate.getAlpha(), 0);
        EXPECT_EQ (outline.getAlpha(), 0);
    }

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() == 0, true); // rounded corners
}

// Both 0x00000000 and 0x00ff0000 have zero alpha, yet the second still gets an outline, so the
// label's colour is not judged by alpha alone. The last case shows that a colour set on the look
// and feel gives neither plate nor outline.
INSTANTIATE_TEST_SUITE_P (
    Backgrounds, LabelPlate,
    testing::Values (PlateCase { "OwnOpaque", true, 0xff0a1620, true, true },
                     PlateCase { "OwnTransparentBlack", true, 0x00000000, false, false },
                     PlateCase { "OwnInvisibleRed", true, 0x00ff0000, false, true },
                     PlateCase { "FromLookAndFeelOnly", false, 0xff0a1620, false, false }),
    [] (const testing::TestParamInfo<PlateCase>& testCase) { return std::string (testCase.param.name); });

TEST_P (KnobTickRing, LightsTicksUpToTheValueTurningRedTowardsTheTop)
{
    Knob knob (GetParam().value);
    // For blue the accent is left unset, so these cases also cover the default accent.
    if (GetParam().accent != blue)
        setAccentColour (knob.slider, juce::Colour (GetParam().accent));

    const auto image = knob.render();
    pictures::saveRender (image);

    for (int tick = 0; tick < 50; ++tick)
    {
        const auto expected = tick < GetParam().litTicks ? expectedLitTick (juce::Colour (GetParam().accent), tick)
                                                         : juce::Colour (unlitTick);
        EXPECT_TRUE (pictures::coloursNear (tickColour (image, tick), expected, 2)) << "tick " << tick;
    }
}

// The counts follow the value times 50, with a part of a tick lighting a whole one: 0.01 covers
// half a tick and lights one, and 0.99 covers 49.5 and lights all 50. With the red accent the
// blend towards red changes nothing.
INSTANTIATE_TEST_SUITE_P (Values, KnobTickRing,
                          testing::Values (TickCase { 0.0, 0, blue }, TickCase { 0.01, 1, blue },
                                           TickCase { 0.2, 10, amber }, TickCase { 0.5, 25, blue },
                                           TickCase { 0.9, 45, red }, TickCase { 0.99, 50, amber },
                                           TickCase { 1.0, 50, blue }));

TEST (KnobTicks, TopOfTheRingIsPureRedAndBelowTheBlendPureAccent)
{
    Knob knob (1.0);
    setAccentColour (knob.slider, juce::Colour (amber));
    const auto image = knob.render();

    EXPECT_TRUE (pictures::coloursNear (tickColour (image, 49), juce::Colour (red), 1));
    EXPECT_TRUE (pictures::coloursNear (tickColour (image, 40), juce::Colour (amber), 1));
    // Tick 45 is at 0.918 of the sweep, so it is about 55 percent red and must differ clearly from
    // both ends of the blend.
    EXPECT_FALSE (pictures::coloursNear (tickColour (image, 45), juce::Colour (amber), 8));
    EXPECT_FALSE (pictures::coloursNear (tickColour (image, 45), juce::Colour (red), 8));
}

TEST (KnobCap, IsALightDiscInsideTheRingAtEverySize)
{
    // The cap does not scale in proportion: 62 times 56 / 160 would be 21.7, not 18, hence a
    // radius for each size.
    for (const auto& [size, capRadius] : { std::pair { 56, 18.0f }, std::pair { 160, 62.0f } })
    {
        Knob knob (0.0);
        const auto image = pictures::renderAt (knob.slider, size, size, knobScale);
        pictures::saveRender (image, juce::String (size));
        const auto centre = juce::Point<float> (static_cast<float> (size) * 0.5f, static_cast<float> (size) * 0.5f);

        // Along 3 o'clock the pointer, notch and ticks are out of the way.
        const auto inside = pictures::pixelAt (image, centre.translated (capRadius - 1.5f, 0.0f), knobScale);
        const auto outside = pictures::pixelAt (image, centre.translated (capRadius + 1.2f, 0.0f), knobScale);
        EXPECT_EQ (inside.getAlpha(), 0xff) << size;
        EXPECT_GT (inside.getBrightness(), 0.8f) << size;
        EXPECT_LT (outside.getAlpha(), 0x20) << size;
    }
}

TEST (KnobHub, ShowsAThinAccentCrossBelowTheMaximum)
{
    Knob knob (0.5);
    setAccentColour (knob.slider, juce::Colour (amber));
    const auto image = knob.render();
    pictures::saveRender (image);

    // This point is about 8.5 units out on a diagonal, inside the hub but between the arms of the
    // cross.
    const auto hubBody = pictures::pixelAt (image, knobCentre.translated (-6.0f, 6.0f), knobScale);
    EXPECT_LT (hubBody.getBrightness(), 0.3f);
    const auto crossArm = pictures::pixelAt (image, knobCentre.translated (6.0f, 0.0f), knobScale);
    // Amber has full red and no blue. Comparing the two channels finds its tint even where the
    // thin arm is mixed with the dark hub.
    EXPECT_GT (crossArm.getRed(), crossArm.getBlue() + 20);
}

TEST (KnobAtMaximum, TurnsYellowWithATrefoilFromTheLastThousandthOfTravel)
{
    Knob knob (0.999);
    setAccentColour (knob.slider, juce::Colour (amber));
    knob.slider.getProperties().set ("brastelAtMax", true);
    const auto image = knob.render();
    pictures::saveRender (image);

    // At the maximum yellow replaces the amber accent, while the top of the ring still ends in
    // red.
    EXPECT_TRUE (pictures::coloursNear (tickColour (image, 0), juce::Colour (yellow), 1));
    EXPECT_TRUE (pictures::coloursNear (tickColour (image, 49), juce::Colour (red), 1));

    // Blades centred at 12, 4 and 8 o'clock between 0.3 and 1 of the hub radius; gaps between them.
    for (const auto angle : { 0.0f, 2.0f * pi / 3.0f, 4.0f * pi / 3.0f })
        EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (image, knobCentre.getPointOnCircumference (0.65f * hubRadius, angle), knobScale),
                                            juce::Colour (yellow), 1))
            << angle;
    // 60 degrees is halfway between the blades at 0 and 120, at the same radius, so only the angle
    // differs from the blade samples.
    const auto gap = pictures::pixelAt (image, knobCentre.getPointOnCircumference (0.65f * hubRadius, pi / 3.0f), knobScale);
    EXPECT_LT (gap.getBrightness(), 0.5f);
    EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (image, knobCentre, knobScale), juce::Colours::black, 1));
}

TEST (KnobAtMaximum, NeedsTheFlagAndTheLastThousandth)
{
    // Each case meets one condition and misses the other: the property is there but the travel
    // falls short, or the travel is full but the property is absent.
    for (const auto& [value, flagged] : { std::pair { 0.998, true }, std::pair { 1.0, false } })
    {
        Knob knob (value);
        setAccentColour (knob.slider, juce::Colour (amber));
        if (flagged)
            knob.slider.getProperties().set ("brastelAtMax", false); // only presence counts

        const auto image = knob.render();
        pictures::saveRender (image, flagged ? "flagged" : "unflagged");

        EXPECT_TRUE (pictures::coloursNear (tickColour (image, 0), juce::Colour (amber), 1)) << value;
        const auto blade = pictures::pixelAt (image, knobCentre.getPointOnCircumference (0.65f * hubRadius, 0.0f), knobScale);
        // The tolerance can be as wide as 40 because amber is 54 away from this yellow in green
        // and 66 in blue, so amber ink at this point still counts as not yellow.
        EXPECT_FALSE (pictures::coloursNear (blade, juce::Colour (yellow), 40)) << value;
    }
}
