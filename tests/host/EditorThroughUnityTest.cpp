// The whole interface as a Unity user meets it: the stand-in host drives the shipped library
// through its GUI exports only, and reads what the editor drew from the texture.

#include "host/EditorView.h"
#include "host/EffectInstance.h"
#include "host/PngImage.h"
#include "host/RealTimeFeed.h"
#include "host/UnityPluginLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
constexpr std::uint32_t sampleRate = 48000;
constexpr std::uint32_t dspBufferSize = 1024;

// Host parameter indices.
constexpr int inputDriveIndex = 0;
constexpr int powerIndex = 13;

struct Area
{
    int x, y, width, height;
    float centreX() const { return static_cast<float> (x) + static_cast<float> (width) / 2.0f; }
    float centreY() const { return static_cast<float> (y) + static_cast<float> (height) / 2.0f; }
};

// Where the widgets sit at the editor's first size.
constexpr Area powerButton { 10, 35, 40, 56 };
constexpr Area abSwitch { 200, 75, 36, 20 };
constexpr Area monogram { 658, 10, 96, 34 };
constexpr Area needleMeter { 243, 8, 220, 96 };
constexpr Area outputNeedleMeter { 479, 8, 158, 96 };
constexpr Area inputValueLabel { 37, 340, 91, 20 };
constexpr Area sectionPanels { 16, 184, 620, 444 };
constexpr Area levelMeters { 658, 64, 96, 568 };
constexpr Area grMeter { 246, 117, 388, 45 };

std::array<int, 3> rgbAt (const host::EditorPicture& picture, int x, int y)
{
    const auto* pixel = picture.rgba.data() + (static_cast<std::size_t> (y) * static_cast<std::size_t> (picture.width)
                                               + static_cast<std::size_t> (x)) * 4;
    return { pixel[0], pixel[1], pixel[2] };
}

int brightness (const host::EditorPicture& picture, int x, int y)
{
    const auto [r, g, b] = rgbAt (picture, x, y);
    return r + g + b;
}

int differingPixels (const host::EditorPicture& a, const host::EditorPicture& b, Area area)
{
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            count += rgbAt (a, x, y) != rgbAt (b, x, y) ? 1 : 0;
    return count;
}

int differingPixels (const host::EditorPicture& a, const host::EditorPicture& b)
{
    return differingPixels (a, b, { 0, 0, a.width, a.height });
}

// The grey side column starts where the dark backdrop left of it ends; row 4 crosses no widget.
bool sideColumnStartsAt (const host::EditorPicture& picture, int x)
{
    return brightness (picture, x - 3, 4) + 30 < brightness (picture, x + 2, 4);
}

// Keeps the picture as renders/EditorThroughUnity/<Test>-<variant>.png for a person to look at.
void save (const host::EditorPicture& picture, const std::string& variant)
{
    const auto folder = std::filesystem::path (BRASTEL_RENDER_DIR) / "EditorThroughUnity";
    std::filesystem::create_directories (folder);
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    host::writePng ((folder / (test + "-" + variant + ".png")).string(), picture.rgba, picture.width, picture.height);
}

class EditorThroughUnity : public testing::Test
{
protected:
    const host::UnityPluginLibrary library { BRASTEL_UNITY_LIBRARY };
    host::EffectInstance instance { library, sampleRate, dspBufferSize };
    host::EditorView view { instance };

    // The switches flicker on when the editor opens; pictures are compared once that has played.
    void SetUp() override
    {
        view.render();
        std::this_thread::sleep_for (std::chrono::milliseconds (600));
    }

    void click (Area area) { view.click (area.centreX(), area.centreY()); }

    // Renders until the area looks as it does in the reference, for up to two seconds: the meters
    // take their next tick to show a change.
    bool comesToLookLike (const host::EditorPicture& reference, Area area)
    {
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            if (differingPixels (reference, view.render(), area) == 0)
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        return false;
    }
};
} // namespace

TEST_F (EditorThroughUnity, FirstPictureHasTheReportedSizeAndShowsTheWholeInterface)
{
    EXPECT_EQ (instance.editorSize()[0], 760);
    EXPECT_EQ (instance.editorSize()[1], 642);
    const auto size = instance.editorSizeLimits();
    EXPECT_EQ (size.minWidth, 760);
    EXPECT_EQ (size.minHeight, 642);
    EXPECT_EQ (size.maxWidth, 1700);
    EXPECT_EQ (size.maxHeight, 1332);

    const auto picture = view.render();
    ASSERT_EQ (picture.width, 760);
    ASSERT_EQ (picture.height, 642);
    save (picture, "first");
    EXPECT_TRUE (sideColumnStartsAt (picture, 652));

    // The power lamp is lit red, the knobs' caps are near white, the panels dark.
    const auto [lampR, lampG, lampB] = rgbAt (picture, static_cast<int> (powerButton.centreX()), 56);
    EXPECT_GT (lampR, lampG + 60);
    EXPECT_GT (brightness (picture, 96, 298), 600);
    EXPECT_LT (brightness (picture, 20, 188), 200);
}

TEST_F (EditorThroughUnity, ResizingKeepsToTheReportedLimitsAndTheNextPictureShowsTheNewLayout)
{
    const struct
    {
        int askedWidth, askedHeight, width, height, sideColumnX;
    } cases[] { { 3000, 3000, 1700, 1332, 1550 }, { 100, 100, 760, 642, 652 }, { 1200, 900, 1200, 900, 1050 } };

    for (const auto& c : cases)
    {
        const auto [width, height] = view.resize (c.askedWidth, c.askedHeight);
        EXPECT_EQ (width, c.width);
        EXPECT_EQ (height, c.height);
        EXPECT_EQ (instance.editorSize()[0], c.width);
        EXPECT_EQ (instance.editorSize()[1], c.height);

        const auto picture = view.render();
        ASSERT_EQ (picture.width, c.width);
        ASSERT_EQ (picture.height, c.height);
        save (picture, std::to_string (c.width) + "x" + std::to_string (c.height));
        EXPECT_TRUE (sideColumnStartsAt (picture, c.sideColumnX)) << c.width << " x " << c.height;
    }
}

TEST_F (EditorThroughUnity, PowerButtonSwitchesPowerAndTheVeilAppears)
{
    const auto on = view.render();
    click (powerButton);

    EXPECT_LT (instance.parameter (powerIndex), 0.5f);

    const auto off = view.render();
    save (off, "off");
    EXPECT_LT (brightness (off, 20, 188), brightness (on, 20, 188));
    EXPECT_LT (brightness (off, 300, 376), brightness (on, 300, 376));
    EXPECT_GT (differingPixels (on, off, sectionPanels), sectionPanels.width * sectionPanels.height / 2);

    click (powerButton);
    EXPECT_GT (instance.parameter (powerIndex), 0.5f);

    EXPECT_TRUE (comesToLookLike (on, sectionPanels));
}

TEST_F (EditorThroughUnity, ABSwitchComparesTwoSettings)
{
    instance.setParameter (inputDriveIndex, 0.9f);
    const auto showingA = view.render();

    view.click (static_cast<float> (abSwitch.x + 27), abSwitch.centreY());
    const auto showingB = view.render();
    EXPECT_GT (differingPixels (showingA, showingB, abSwitch), 0);

    instance.setParameter (inputDriveIndex, 0.1f);
    view.click (static_cast<float> (abSwitch.x + 9), abSwitch.centreY());
    EXPECT_NEAR (instance.parameter (inputDriveIndex), 0.9f, 1.0e-3f);

    view.click (static_cast<float> (abSwitch.x + 27), abSwitch.centreY());
    EXPECT_NEAR (instance.parameter (inputDriveIndex), 0.1f, 1.0e-3f);
}

TEST_F (EditorThroughUnity, MonogramOpensTheAboutPageAndAPressElsewhereClosesIt)
{
    const auto before = view.render();
    click (monogram);
    const auto about = view.render();
    save (about, "about");
    EXPECT_GT (differingPixels (before, about), before.width * before.height / 2);

    view.click (400.0f, 600.0f);
    const auto after = view.render();
    EXPECT_EQ (differingPixels (before, after, sectionPanels), 0);
    EXPECT_LT (differingPixels (before, after), before.width * before.height / 50);
}

TEST_F (EditorThroughUnity, ModeButtonsSwitchTheLeftNeedleMeter)
{
    const auto gainReduction = view.render();

    // The mode buttons stack down the meter's right edge: input, gain reduction, output.
    const auto modeButtonX = static_cast<float> (needleMeter.x + 193);
    view.click (modeButtonX, static_cast<float> (needleMeter.y + 18));
    const auto input = view.render();
    save (input, "input");

    EXPECT_GT (differingPixels (gainReduction, input, needleMeter), 100);
    EXPECT_EQ (differingPixels (gainReduction, input, sectionPanels), 0);

    // Back on gain reduction, which rests at 0 dB without audio, the meter looks as it did.
    view.click (modeButtonX, static_cast<float> (needleMeter.y + 48));
    EXPECT_TRUE (comesToLookLike (gainReduction, needleMeter));
}

TEST_F (EditorThroughUnity, TypingIntoAKnobReadOutSetsItsParameter)
{
    click (inputValueLabel);
    view.type ("12");
    view.key (13);

    // The field hands on its text from a message it posts itself; a render request comes after it.
    save (view.render(), "typed");

    EXPECT_EQ (instance.parameterText (inputDriveIndex), "12.00");
}

TEST_F (EditorThroughUnity, MetersMoveWithAudioAndFallBackToRestWhenItStops)
{
    const auto silent = view.render();
    const auto metered = [] (const host::EditorPicture& a, const host::EditorPicture& b)
    { return differingPixels (a, b, needleMeter) + differingPixels (a, b, levelMeters) + differingPixels (a, b, grMeter); };

    {
        const host::RealTimeFeed feed (instance, static_cast<int> (sampleRate));
        std::this_thread::sleep_for (std::chrono::milliseconds (500));
        const auto first = view.render();
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        const auto second = view.render();
        save (second, "playing");

        EXPECT_GT (metered (silent, first), 0);
        EXPECT_GT (metered (first, second), 0);
    }

    // The processor rests its meters a quarter of a second after the last block; the needles and
    // bars then fall back by their own ballistics, the needles' read-outs slowest, and stop.
    auto rested = view.render();
    bool still = false;
    for (int wait = 0; wait < 40 && ! still; ++wait)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (250));
        const auto later = view.render();
        still = metered (rested, later) == 0;
        rested = later;
    }
    save (rested, "rested");
    EXPECT_TRUE (still) << "the meters were still moving 10 s after the audio stopped";

    // The bars were at rest before the audio came; the needles are slower to settle after opening.
    EXPECT_EQ (differingPixels (silent, rested, levelMeters) + differingPixels (silent, rested, grMeter), 0);
}
