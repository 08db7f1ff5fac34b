/*
 * Checks the picture helpers by drawing plain rectangles with known edges, so each expected pixel
 * follows from simple geometry. The first two tests cover drawing at a scale, reading a pixel by
 * logical position, and saving and reloading a render. The last one steps a component's timer by
 * hand and renders it again, so a change of state is seen through its pixels alone.
 */
#include "editor/Pictures.h"

#include <gtest/gtest.h>

namespace
{
// A widget whose picture changes on every timer tick, standing in for the animated widgets.
class BlinkingSquare : public juce::Component,
                       public juce::Timer
{
public:
    BlinkingSquare() { startTimer (33); }
    ~BlinkingSquare() override { stopTimer(); }

    void paint (juce::Graphics& g) override
    {
        g.setColour (on ? juce::Colours::white : juce::Colours::black);
        g.fillRect (getLocalBounds().reduced (2));
    }

    void timerCallback() override
    {
        on = ! on;
        repaint();
    }

private:
    bool on = false;
};
} // namespace

TEST (Pictures, ScaledDrawingCoversTheSameLogicalArea)
{
    // At scale 3 the rectangle's edges land on whole pixels, x from 6 to 18 and y from 6 to 15.
    // Points 0.1 units either side of an edge therefore read full colour or nothing, never a
    // blend.
    const auto image = pictures::draw (10, 8, [] (juce::Graphics& g) {
        g.setColour (juce::Colour (0xff123456));
        g.fillRect (juce::Rectangle<float> (2.0f, 2.0f, 4.0f, 3.0f));
    }, 3.0f);

    ASSERT_EQ (image.getWidth(), 30);
    ASSERT_EQ (image.getHeight(), 24);
    EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (image, { 2.1f, 2.1f }, 3.0f), juce::Colour (0xff123456)));
    EXPECT_TRUE (pictures::coloursNear (pictures::pixelAt (image, { 5.9f, 4.9f }, 3.0f), juce::Colour (0xff123456)));
    EXPECT_EQ (pictures::pixelAt (image, { 6.1f, 2.5f }, 3.0f).getAlpha(), 0);
    EXPECT_EQ (pictures::pixelAt (image, { 1.9f, 2.5f }, 3.0f).getAlpha(), 0);
}

TEST (Pictures, SavedRenderIsTheSamePicture)
{
    const auto image = pictures::draw (6, 4, [] (juce::Graphics& g) {
        g.setColour (juce::Colour (0xff00ff00));
        g.fillRect (0, 0, 3, 4);
    });

    const auto file = pictures::saveRender (image, "green");

    EXPECT_EQ (file, pictures::renderFolder().getChildFile ("Pictures").getChildFile ("SavedRenderIsTheSamePicture-green.png"));
    const auto reloaded = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reloaded.isValid());
    EXPECT_EQ (reloaded.getWidth(), 6);
    EXPECT_EQ (reloaded.getPixelAt (1, 1).getARGB(), 0xff00ff00);
    EXPECT_EQ (reloaded.getPixelAt (4, 1).getAlpha(), 0);
}

TEST (Pictures, TicksDriveTheTimerWithoutWaiting)
{
    BlinkingSquare square;
    square.setSize (10, 10);

    EXPECT_EQ (pictures::render (square).getPixelAt (5, 5).getARGB(), 0xff000000);
    pictures::tick (square);
    const auto afterOneTick = pictures::render (square);
    pictures::saveRender (afterOneTick);
    EXPECT_EQ (afterOneTick.getPixelAt (5, 5).getARGB(), 0xffffffff);
    // Two more ticks flip white to black and back to white; an odd number of flips would leave
    // black.
    pictures::tick (square, 2);
    EXPECT_EQ (pictures::render (square).getPixelAt (5, 5).getARGB(), 0xffffffff);
    // The square leaves a border of two units unpainted, so the corner stays transparent.
    EXPECT_EQ (pictures::render (square).getPixelAt (0, 0).getAlpha(), 0);
}
