/*
 * Drives a NuclearLogo by hand-stepped timer ticks and checks its clip flash through the flash
 * level, the random offsets, the repaint count and rendered pixels. A raised input or output flag
 * starts a flash on the next tick, and that same tick already takes the first 0.045 off it. Tests
 * that want a single flash lower the flag again themselves, since one left up starts another as
 * the first dies away. Pictures are taken between ticks, so each shows one exact step of the
 * flash.
 */
#include "editor/widgets/NuclearLogo.h"

#include "editor/PictureCounts.h"
#include "editor/Pictures.h"
#include "editor/RepaintCounter.h"

#include <gtest/gtest.h>

#include <atomic>

// Hands the logo out as its juce::Timer, so that tests can step it without waiting, and reads the
// flash level and offsets it holds.
struct NuclearLogoTestAccess
{
    static juce::Timer& timer (NuclearLogo& logo) { return logo; }
    static float flash (const NuclearLogo& logo) { return logo.flash; }
    static juce::Point<float> jitter (const NuclearLogo& logo) { return { logo.jitterX, logo.jitterY }; }
};

namespace
{
constexpr juce::uint32 amber = 0xffffc400;
const juce::Point<float> upperBlade { 65.0f, 49.0f }; // inside the blade that points up, for a 130-pixel logo
const juce::Point<float> hub { 65.0f, 65.0f };

// A flash takes 23 ticks to die away: 1 - 23 x 0.045 is below 0.
constexpr int ticksPerFlash = 23;

struct ClipFlags
{
    std::atomic<bool> input { false };
    std::atomic<bool> output { false };
};

juce::Timer& timerOf (NuclearLogo& logo)
{
    return NuclearLogoTestAccess::timer (logo);
}

juce::Image picture (NuclearLogo& logo, int size = 130)
{
    return pictures::renderAt (logo, size, size);
}

bool samePicture (const juce::Image& a, const juce::Image& b)
{
    return pictures::differingPixels (a, b) == 0;
}

using pictures::pixelsLike;

// The parameter picks the flag that clips: true for the output, false for the input.
class NuclearLogoClip : public testing::TestWithParam<bool>
{
};
} // namespace

TEST (NuclearLogo, RestsInAmberWithABlackHub)
{
    ClipFlags flags;
    NuclearLogo logo (&flags.input, &flags.output);
    EXPECT_TRUE (timerOf (logo).isTimerRunning());
    EXPECT_EQ (timerOf (logo).getTimerInterval(), 33);

    const auto image = picture (logo);
    pictures::saveRender (image);
    EXPECT_EQ (pictures::pixelAt (image, upperBlade).getARGB(), amber);
    EXPECT_EQ (pictures::pixelAt (image, hub).getARGB(), 0xff000000);
    EXPECT_EQ (pixelsLike (image, juce::Colour (0xffff0000), 40), 0);
}

TEST (NuclearLogo, NonSquareLogoCentresTheSymbolOnTheShorterSide)
{
    ClipFlags flags;
    NuclearLogo logo (&flags.input, &flags.output);
    const auto image = pictures::renderAt (logo, 200, 130);
    // The symbol is as wide as the height, 130, so it starts at (200 - 130) / 2 = 35, and the
    // sample points move right by that much.
    EXPECT_EQ (pictures::pixelAt (image, upperBlade.translated (35.0f, 0.0f)).getARGB(), amber);
    EXPECT_EQ (pictures::pixelAt (image, hub.translated (35.0f, 0.0f)).getARGB(), 0xff000000);
    EXPECT_EQ (pictures::pixelAt (image, { 5.0f, 65.0f }).getAlpha(), 0);
}

TEST (NuclearLogo, NoClipNoRepaint)
{
    ClipFlags flags;
    NuclearLogo logo (&flags.input, &flags.output);
    logo.setSize (130, 130);
    // Has to be a reference: a copy would stay at its first value and the check below would pass
    // whatever the logo did.
    const auto& repaints = RepaintCounter::installOn (logo).count;

    pictures::tick (timerOf (logo), 100);

    EXPECT_EQ (repaints, 0);
    EXPECT_FLOAT_EQ (NuclearLogoTestAccess::flash (logo), 0.0f);
}

TEST_P (NuclearLogoClip, FlashesThenSettlesBackToAmberWithinThreeQuartersOfASecond)
{
    ClipFlags flags;
    NuclearLogo logo (&flags.input, &flags.output);
    // Taken before any clip, as the picture the logo must return to pixel for pixel.
    const auto resting = picture (logo);
    const auto& repaints = RepaintCounter::installOn (logo).count;

    (GetParam() ? flags.output : flags.input) = true;
    // The flag is up for this one tick only. Left up, it would start a second flash on tick 23,
    // just where this one should end.
    pictures::tick (timerOf (logo));
    (GetParam() ? flags.output : flags.input) = false;

    const auto flashing = picture (logo);
    pictures::saveRender (flashing, "first");
    EXPECT_FALSE (samePicture (flashing, resting));
    EXPECT_GT (pixelsLike (flashing, juce::Colour (0xffff0000), 60), 0);
    EXPECT_GT (pixelsLike (flashing, juce::Colour (0xff00ffff), 60), 0);

    pictures::tick (timerOf (logo), 9);
    pictures::saveRender (picture (logo), "tenth");

    // Brings the total to 1 + 9 + 12 = 22 ticks, which leaves 1 - 22 x 0.045 = 0.01 of the flash,
    // its last visible step.
    pictures::tick (timerOf (logo), ticksPerFlash - 11);
    EXPECT_GT (NuclearLogoTestAccess::flash (logo), 0.0f);
    EXPECT_FALSE (samePicture (picture (logo), resting));

    pictures::tick (timerOf (logo));
    EXPECT_FLOAT_EQ (NuclearLogoTestAccess::flash (logo), 0.0f);
    EXPECT_TRUE (samePicture (picture (logo), resting));
    // One repaint for each tick of the flash, including the last, which has to draw the resting
    // symbol again.
    EXPECT_EQ (repaints, ticksPerFlash);
    // At 33 ms a tick, 23 ticks take 759 ms.
    EXPECT_LE (ticksPerFlash * NuclearLogo::tickIntervalMs, 760);

    pictures::tick (timerOf (logo), 10);
    EXPECT_EQ (repaints, ticksPerFlash);
}

INSTANTIATE_TEST_SUITE_P (InputOrOutput, NuclearLogoClip, testing::Bool());

TEST (NuclearLogo, PersistentClipFlashesEveryTwentyTwoTicks)
{
    ClipFlags flags;
    flags.input = true;
    NuclearLogo logo (&flags.input, &flags.output);
    std::vector<int> flashStarts;

    for (int tickNumber = 1; tickNumber <= 70; ++tickNumber)
    {
        const auto before = NuclearLogoTestAccess::flash (logo);
        pictures::tick (timerOf (logo));

        // The level falls on every tick of a flash, so a rise can only mean that a new one has
        // started.
        if (NuclearLogoTestAccess::flash (logo) > before)
            flashStarts.push_back (tickNumber);
    }

    // After 22 ticks the level is 0.01 and the next tick starts afresh without waiting for 0, so a
    // held flag repeats one tick sooner than a lone flash lasts.
    EXPECT_EQ (flashStarts, (std::vector<int> { 1, 23, 45, 67 }));
}

TEST (NuclearLogo, OffsetsComeFromTheSeededGenerator)
{
    for (const juce::int64 seed : { juce::int64 { 1 }, juce::int64 { 7 } })
    {
        ClipFlags flags;
        flags.input = true;
        NuclearLogo first (&flags.input, &flags.output, seed);
        NuclearLogo second (&flags.input, &flags.output, seed);
        pictures::tick (timerOf (first));
        pictures::tick (timerOf (second));

        juce::Random expected (seed);
        // The order of the draws matters: the first gives x, from -11 up to 11, the second y, from
        // -8 up to 8. Another draw made before them would shift both.
        const auto x = (expected.nextFloat() - 0.5f) * 22.0f;
        const auto y = (expected.nextFloat() - 0.5f) * 16.0f;
        EXPECT_FLOAT_EQ (NuclearLogoTestAccess::jitter (first).x, x);
        EXPECT_FLOAT_EQ (NuclearLogoTestAccess::jitter (first).y, y);
        EXPECT_EQ (NuclearLogoTestAccess::jitter (second), NuclearLogoTestAccess::jitter (first));
        // Equal seeds must also give equal pictures, so the painting may not bring in chance of
        // its own.
        EXPECT_TRUE (samePicture (picture (first), picture (second)));
    }
}

TEST (NuclearLogo, WhiteBurstFadesOverTheFirstThreePaints)
{
    // Big enough that nothing but the burst reaches the top of the circle, whatever the offsets.
    ClipFlags flags;
    flags.input = true;
    NuclearLogo logo (&flags.input, &flags.output);
    const juce::Point<float> topOfCircle { 200.5f, 3.5f };

    // The alpha drops by 23 with each tick, 54, 31, 8, and is gone on the fourth.
    for (const int expectedAlpha : { 0x36, 0x1f, 0x08, 0x00 })
    {
        pictures::tick (timerOf (logo));
        flags.input = false;
        const auto pixel = pictures::pixelAt (picture (logo, 400), topOfCircle);
        EXPECT_NEAR (pixel.getAlpha(), expectedAlpha, 1);

        if (expectedAlpha > 0)
        {
            // The alpha is set to full so that only the colour is compared. A wholly transparent
            // pixel has no colour to check, so the last step skips this.
            EXPECT_TRUE (pictures::coloursNear (pixel.withAlpha (static_cast<juce::uint8> (0xff)), juce::Colours::white, 2));
        }
    }
}

TEST (NuclearLogo, StrobeFrameHidesTheMainSymbol)
{
    ClipFlags flags;
    flags.input = true;
    NuclearLogo logo (&flags.input, &flags.output);
    // Moves from amber towards red with the flash level: at 0.91, after two ticks, it is about 64
    // % of the way.
    const auto mainColourAt = [] (float flash) { return juce::Colour (amber).interpolatedWith (juce::Colour (0xffff0000), 0.7f * flash); };

    pictures::tick (timerOf (logo), 2);
    const auto frameTwo = picture (logo);
    // Proves that the search finds the main symbol when it is drawn; without this, the count of 0
    // on the next frame could come from a wrong colour.
    EXPECT_GT (pixelsLike (frameTwo, mainColourAt (NuclearLogoTestAccess::flash (logo)), 1), 100);

    pictures::tick (timerOf (logo));
    const auto strobe = picture (logo);
    pictures::saveRender (strobe);
    EXPECT_EQ (pixelsLike (strobe, mainColourAt (NuclearLogoTestAccess::flash (logo)), 1), 0);

    // The translucent copies still show their opaque black hubs, under the last of the burst.
    EXPECT_GT (pixelsLike (strobe, juce::Colours::black, 10), 20);
}
