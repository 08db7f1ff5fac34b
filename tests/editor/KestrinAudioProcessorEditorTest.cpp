/*
 * Checks an editor built on a real processor: where its children sit, which sizes it accepts, what
 * it paints, and how clicks and parameter changes travel between the two. The tests reach private
 * members through Access, send clicks through a headless window, and judge painting by comparing
 * rendered pictures with each other or with the cached background. Each test builds the processor
 * before the editor, so the editor is destroyed while its processor still exists. The background
 * cache starts out null, so a test has to paint the editor before it reads pixels from it.
 */
#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/KestrinAudioProcessor.h"

#include "EditorTestAccess.h"
#include "ProcessorTestAccess.h"
#include "editor/HeadlessDesktop.h"
#include "editor/PictureCounts.h"
#include "editor/Pictures.h"
#include "editor/RepaintCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
using Access = KestrinAudioProcessorEditorTestAccess;
using Editor = KestrinAudioProcessorEditor;

// The value is normalised, from 0 to 1, whatever unit the parameter shows. It goes in the way a
// host or control changes it, so listeners are told. The ID must exist, because the looked-up
// pointer is used directly.
void setParameter (KestrinAudioProcessor& processor, const char* id, float normalised)
{
    processor.parameters.getParameter (id)->setValueNotifyingHost (normalised);
}

// One expected rectangle at one editor size. The child string is handed to Access::bounds, so it
// may also name a knob part or a panel area.
struct BoundsCase
{
    int width;
    int height;
    const char* child;
    juce::Rectangle<int> expected;
};

// Turns the pair 760 and 642 into "760x642", which GoogleTest appends to the test's name. Names
// within one suite must differ, so a size may be listed only once.
std::string sizeName (const testing::TestParamInfo<std::pair<int, int>>& info)
{
    return std::to_string (info.param.first) + "x" + std::to_string (info.param.second);
}

// GoogleTest accepts only letters, digits and underscores in these names, hence the dot is
// replaced: "inputDriveKnob.slider" at 760 by 642 becomes "760x642_inputDriveKnob_slider".
std::string boundsCaseName (const testing::TestParamInfo<BoundsCase>& info)
{
    return juce::String (info.param.width).toStdString() + "x" + std::to_string (info.param.height) + "_"
         + juce::String (info.param.child).replaceCharacter ('.', '_').toStdString();
}

class EditorBounds : public testing::TestWithParam<BoundsCase>
{
};
} // namespace

TEST_P (EditorBounds, ChildSitsWhereTheLayoutPutsIt)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // JUCE lays the children out inside setSize, so the bounds can be read straight away without
    // running the message loop.
    editor.setSize (GetParam().width, GetParam().height);

    EXPECT_EQ (Access::bounds (editor, GetParam().child), GetParam().expected);
}

// The numbers hang together, so a change to one usually moves others. The main panel ends at 16 +
// 620 = 636, which is 16 short of the side column at 652. The three section panels fill its height
// with two gaps of 12: 186 + 12 + 133 + 12 + 101 = 444. In the side column, 35 + 26 + 35 = 96 is
// the width of the monogram above.
INSTANTIATE_TEST_SUITE_P (
    Smallest, EditorBounds,
    testing::Values (BoundsCase { 760, 642, "aboutOverlay", { 0, 0, 760, 642 } },
                     BoundsCase { 760, 642, "sideColumnArea", { 652, 0, 108, 642 } },
                     BoundsCase { 760, 642, "monogram", { 658, 10, 96, 34 } },
                     BoundsCase { 760, 642, "vuScale", { 693, 50, 26, 582 } },
                     BoundsCase { 760, 642, "inCaption", { 658, 50, 35, 14 } },
                     BoundsCase { 760, 642, "inputLevelMeter", { 658, 64, 35, 568 } },
                     BoundsCase { 760, 642, "outCaption", { 719, 50, 35, 14 } },
                     BoundsCase { 760, 642, "outputLevelMeter", { 719, 64, 35, 568 } },
                     BoundsCase { 760, 642, "powerButton", { 10, 35, 40, 56 } },
                     BoundsCase { 760, 642, "nuclearLogo", { 58, 20, 130, 130 } },
                     BoundsCase { 760, 642, "abSwitch", { 200, 75, 36, 20 } },
                     BoundsCase { 760, 642, "needleMeter", { 243, 8, 220, 96 } },
                     BoundsCase { 760, 642, "outputNeedleMeter", { 479, 8, 158, 96 } },
                     BoundsCase { 760, 642, "grCaption", { 242, 106, 396, 11 } },
                     BoundsCase { 760, 642, "grMeter", { 246, 117, 388, 45 } },
                     BoundsCase { 760, 642, "mainPanelArea", { 16, 184, 620, 444 } },
                     BoundsCase { 760, 642, "feedbackCoreArea", { 16, 184, 620, 186 } },
                     BoundsCase { 760, 642, "controlRodArea", { 16, 382, 620, 133 } },
                     BoundsCase { 760, 642, "thdValveArea", { 16, 527, 620, 101 } },
                     BoundsCase { 760, 642, "feedbackCoreTitle", { 34, 194, 508, 20 } },
                     BoundsCase { 760, 642, "softKneeSwitch", { 542, 194, 76, 20 } },
                     BoundsCase { 760, 642, "inputDriveKnob.nameLabel", { 34, 218, 97, 16 } },
                     BoundsCase { 760, 642, "inputDriveKnob.slider", { 41, 246, 83, 83 } },
                     BoundsCase { 760, 642, "inputDriveKnob.valueLabel", { 37, 340, 91, 20 } },
                     BoundsCase { 760, 642, "controlRodTitle", { 34, 392, 584, 16 } },
                     BoundsCase { 760, 642, "sidechainGraph", { 397, 412, 221, 93 } },
                     BoundsCase { 760, 642, "scCutoffKnob.nameLabel", { 34, 412, 86, 16 } },
                     BoundsCase { 760, 642, "scCutoffKnob.slider", { 49, 428, 56, 56 } },
                     BoundsCase { 760, 642, "scCutoffKnob.valueLabel", { 37, 485, 80, 20 } },
                     BoundsCase { 760, 642, "thdValveTitle", { 34, 537, 584, 16 } },
                     BoundsCase { 760, 642, "clipStageSwitch", { 34, 560, 130, 24 } },
                     BoundsCase { 760, 642, "limitSwitch", { 34, 593, 130, 24 } },
                     BoundsCase { 760, 642, "diodeMeter", { 180, 557, 438, 61 } }),
    boundsCaseName);

// The margins stay as they are at the smallest size while the panels grow: 16 + 1518 = 1534 is
// again 16 short of the side column, and 476 + 12 + 340 + 12 + 294 = 1134. The knob no longer
// fills its column: the inputDrive slider is 160 wide under a name label of 247, against 83 under
// 97 at the smallest size.
INSTANTIATE_TEST_SUITE_P (
    Largest, EditorBounds,
    testing::Values (BoundsCase { 1700, 1332, "aboutOverlay", { 0, 0, 1700, 1332 } },
                     BoundsCase { 1700, 1332, "sideColumnArea", { 1550, 0, 150, 1332 } },
                     BoundsCase { 1700, 1332, "monogram", { 1556, 10, 138, 34 } },
                     BoundsCase { 1700, 1332, "vuScale", { 1612, 50, 26, 1272 } },
                     BoundsCase { 1700, 1332, "inCaption", { 1556, 50, 56, 14 } },
                     BoundsCase { 1700, 1332, "inputLevelMeter", { 1556, 64, 56, 1258 } },
                     BoundsCase { 1700, 1332, "outCaption", { 1638, 50, 56, 14 } },
                     BoundsCase { 1700, 1332, "outputLevelMeter", { 1638, 64, 56, 1258 } },
                     BoundsCase { 1700, 1332, "powerButton", { 10, 35, 40, 56 } },
                     BoundsCase { 1700, 1332, "nuclearLogo", { 58, 20, 130, 130 } },
                     BoundsCase { 1700, 1332, "abSwitch", { 200, 75, 36, 20 } },
                     BoundsCase { 1700, 1332, "needleMeter", { 692, 8, 220, 96 } },
                     BoundsCase { 1700, 1332, "outputNeedleMeter", { 928, 8, 158, 96 } },
                     BoundsCase { 1700, 1332, "grCaption", { 242, 106, 1294, 11 } },
                     BoundsCase { 1700, 1332, "grMeter", { 246, 117, 1286, 45 } },
                     BoundsCase { 1700, 1332, "mainPanelArea", { 16, 184, 1518, 1134 } },
                     BoundsCase { 1700, 1332, "feedbackCoreArea", { 16, 184, 1518, 476 } },
                     BoundsCase { 1700, 1332, "controlRodArea", { 16, 672, 1518, 340 } },
                     BoundsCase { 1700, 1332, "thdValveArea", { 16, 1024, 1518, 294 } },
                     BoundsCase { 1700, 1332, "feedbackCoreTitle", { 34, 194, 1406, 20 } },
                     BoundsCase { 1700, 1332, "softKneeSwitch", { 1440, 194, 76, 20 } },
                     BoundsCase { 1700, 1332, "inputDriveKnob.nameLabel", { 34, 218, 247, 16 } },
                     BoundsCase { 1700, 1332, "inputDriveKnob.slider", { 77, 352, 160, 160 } },
                     BoundsCase { 1700, 1332, "inputDriveKnob.valueLabel", { 37, 630, 241, 20 } },
                     BoundsCase { 1700, 1332, "controlRodTitle", { 34, 682, 1482, 16 } },
                     BoundsCase { 1700, 1332, "sidechainGraph", { 953, 702, 563, 300 } },
                     BoundsCase { 1700, 1332, "scCutoffKnob.nameLabel", { 34, 702, 225, 16 } },
                     BoundsCase { 1700, 1332, "scCutoffKnob.slider", { 86, 790, 120, 120 } },
                     BoundsCase { 1700, 1332, "scCutoffKnob.valueLabel", { 37, 982, 219, 20 } },
                     BoundsCase { 1700, 1332, "thdValveTitle", { 34, 1034, 1482, 16 } },
                     BoundsCase { 1700, 1332, "clipStageSwitch", { 34, 1105, 130, 24 } },
                     BoundsCase { 1700, 1332, "limitSwitch", { 34, 1235, 130, 24 } },
                     BoundsCase { 1700, 1332, "diodeMeter", { 180, 1133, 1336, 96 } }),
    boundsCaseName);

// Worked out by hand from the layout rules at a size where the side column has reached its limit
// but the knobs have not.
INSTANTIATE_TEST_SUITE_P (
    Between, EditorBounds,
    testing::Values (BoundsCase { 1200, 900, "aboutOverlay", { 0, 0, 1200, 900 } },
                     BoundsCase { 1200, 900, "sideColumnArea", { 1050, 0, 150, 900 } },
                     BoundsCase { 1200, 900, "monogram", { 1056, 10, 138, 34 } },
                     BoundsCase { 1200, 900, "vuScale", { 1112, 50, 26, 840 } },
                     BoundsCase { 1200, 900, "inCaption", { 1056, 50, 56, 14 } },
                     BoundsCase { 1200, 900, "inputLevelMeter", { 1056, 64, 56, 826 } },
                     BoundsCase { 1200, 900, "outCaption", { 1138, 50, 56, 14 } },
                     BoundsCase { 1200, 900, "outputLevelMeter", { 1138, 64, 56, 826 } },
                     BoundsCase { 1200, 900, "powerButton", { 10, 35, 40, 56 } },
                     BoundsCase { 1200, 900, "nuclearLogo", { 58, 20, 130, 130 } },
                     BoundsCase { 1200, 900, "abSwitch", { 200, 75, 36, 20 } },
                     BoundsCase { 1200, 900, "needleMeter", { 442, 8, 220, 96 } },
                     BoundsCase { 1200, 900, "outputNeedleMeter", { 678, 8, 158, 96 } },
                     BoundsCase { 1200, 900, "grCaption", { 242, 106, 794, 11 } },
                     BoundsCase { 1200, 900, "grMeter", { 246, 117, 786, 45 } },
                     BoundsCase { 1200, 900, "mainPanelArea", { 16, 184, 1018, 702 } },
                     BoundsCase { 1200, 900, "feedbackCoreArea", { 16, 184, 1018, 295 } },
                     BoundsCase { 1200, 900, "controlRodArea", { 16, 491, 1018, 211 } },
                     BoundsCase { 1200, 900, "thdValveArea", { 16, 714, 1018, 172 } },
                     BoundsCase { 1200, 900, "feedbackCoreTitle", { 34, 194, 906, 20 } },
                     BoundsCase { 1200, 900, "softKneeSwitch", { 940, 194, 76, 20 } },
                     BoundsCase { 1200, 900, "inputDriveKnob.nameLabel", { 34, 218, 163, 16 } },
                     BoundsCase { 1200, 900, "inputDriveKnob.slider", { 41, 267, 149, 149 } },
                     BoundsCase { 1200, 900, "inputDriveKnob.valueLabel", { 37, 449, 157, 20 } },
                     BoundsCase { 1200, 900, "controlRodTitle", { 34, 501, 982, 16 } },
                     BoundsCase { 1200, 900, "sidechainGraph", { 643, 521, 373, 171 } },
                     BoundsCase { 1200, 900, "scCutoffKnob.nameLabel", { 34, 521, 148, 16 } },
                     BoundsCase { 1200, 900, "scCutoffKnob.slider", { 48, 544, 120, 120 } },
                     BoundsCase { 1200, 900, "scCutoffKnob.valueLabel", { 37, 672, 142, 20 } },
                     BoundsCase { 1200, 900, "thdValveTitle", { 34, 724, 982, 16 } },
                     BoundsCase { 1200, 900, "clipStageSwitch", { 34, 765, 130, 24 } },
                     BoundsCase { 1200, 900, "limitSwitch", { 34, 834, 130, 24 } },
                     BoundsCase { 1200, 900, "diodeMeter", { 180, 762, 836, 96 } }),
    boundsCaseName);

// The limits are tested through the constrainer because setSize does not consult it; it is what
// JUCE uses when the user drags the resize corner.
TEST (KestrinAudioProcessorEditor, StartsAtTheSmallestSizeAndHoldsResizesWithinItsLimits)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 760, 642));

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    // The first two requests lie below and above the limits and are clamped on both axes. The
    // third lies within them and must pass unchanged, which also shows that no fixed aspect ratio
    // is imposed: 1000 by 700 has a different shape from both 760 by 642 and 1700 by 1332.
    for (const auto& [asked, held] : { std::pair { juce::Rectangle<int> (0, 0, 400, 300), juce::Rectangle<int> (0, 0, 760, 642) },
                                       std::pair { juce::Rectangle<int> (0, 0, 3000, 2000), juce::Rectangle<int> (0, 0, 1700, 1332) },
                                       std::pair { juce::Rectangle<int> (0, 0, 1000, 700), juce::Rectangle<int> (0, 0, 1000, 700) } })
    {
        // The four flags stand for the top, left, bottom and right edges. Marking the bottom and
        // right as the dragged ones keeps the top left corner at 0, 0 while the size is clamped.
        constrainer->setBoundsForComponent (&editor, asked, false, false, true, true);
        EXPECT_EQ (editor.getBounds(), held);
    }
}

TEST (KestrinAudioProcessorEditor, HasNoChildItDidNotAddItself)
{
    // JUCE 7 would add its splash overlay as a child of every plug-in editor; the resize corner is
    // the only child of JUCE's that belongs there.
    KestrinAudioProcessor processor;
    // createEditor hands over ownership, so the unique_ptr deletes the editor, and it does so
    // before the processor goes. The cast to a reference throws if the processor makes some other
    // kind of editor.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<Editor&> (*created);

    // Collects what the editor is known to add: 11 knobs of three parts each and 22 widgets, 55
    // components in all.
    std::set<juce::Component*> own;
    for (auto& [id, knob] : Access::knobs (editor))
        own.insert ({ &knob->slider, &knob->nameLabel, &knob->valueLabel });
    for (auto& [name, widget] : Access::widgets (editor))
        own.insert (widget);

    int juceChildren = 0;
    // Each child that is neither known nor a resize corner adds one, as the bool counts as 0 or 1.
    for (auto* child : editor.getChildren())
        juceChildren += own.count (child) == 0 && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr;

    EXPECT_EQ (juceChildren, 0);
    // The total catches what the loop above cannot: a known component that was never added to the
    // editor, or a second resize corner. The one on top of the 55 is the corner itself.
    EXPECT_EQ (editor.getNumChildComponents(), static_cast<int> (own.size()) + 1);
}

TEST (KestrinAudioProcessorEditor, DrawsEveryChildThroughItsLookAndFeel)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);

    // getLookAndFeel climbs to the parent when a component has none of its own, so a child may
    // either inherit the editor's or carry its own, as long as the type is right. The resize
    // corner is included.
    for (auto* child : editor.getChildren())
        EXPECT_NE (dynamic_cast<CyberpunkLookAndFeel*> (&child->getLookAndFeel()), nullptr);
}

TEST (KestrinAudioProcessorEditor, ClipDriveKnobFollowsItsParameterButIsNeverShown)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    auto& clipDrive = Access::knob (editor, "clipDrive");

    // Each resize runs the layout again, which must not bring the hidden parts back. isVisible
    // reads the component's own flag, so this works without a window.
    for (const auto& [w, h] : { std::pair { 1700, 1332 }, std::pair { 1000, 800 }, std::pair { 760, 642 } })
    {
        editor.setSize (w, h);
        EXPECT_FALSE (clipDrive.slider.isVisible());
        EXPECT_FALSE (clipDrive.nameLabel.isVisible());
        EXPECT_FALSE (clipDrive.valueLabel.isVisible());
    }

    // The parameter is set in normalised form but the slider works in the parameter's own units,
    // so 1.0 has to be converted before the two are compared. No message is delivered in between:
    // the slider must have followed by the time the call returns.
    auto* parameter = processor.parameters.getParameter ("clipDrive");
    parameter->setValueNotifyingHost (1.0f);
    EXPECT_DOUBLE_EQ (clipDrive.slider.getValue(), static_cast<double> (parameter->convertFrom0to1 (1.0f)));
}

TEST (KestrinAudioProcessorEditor, OnlyTheRatioKnobShowsItsMaximumLook)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);

    for (auto& [id, knob] : Access::knobs (editor))
    {
        // getVarPointer gives null when the property was never set, so the test tells a missing
        // property from one that is set to false. The other knobs must not have it at all.
        const auto* atMax = knob->slider.getProperties().getVarPointer ("brastelAtMax");
        EXPECT_EQ (atMax != nullptr, id == "ratio") << id;
        if (atMax != nullptr)
        {
            EXPECT_TRUE (atMax->isBool() && static_cast<bool> (*atMax));
        }
    }
}

TEST (KestrinAudioProcessorEditor, MonogramShowsTheAboutPageInFrontOfEveryChildAndAPressClosesIt)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // The window is declared after the editor and so is destroyed first, letting go of the editor
    // while it still exists. Clicks need it, because they enter through its peer.
    headless::Window window (editor);
    auto& about = Access::aboutOverlay (editor);
    EXPECT_FALSE (about.isVisible());

    window.click (Access::monogram (editor));
    ASSERT_TRUE (about.isVisible());

    // JUCE's resize corner keeps itself on top of everything; every child of the editor's own lies behind.
    const auto& children = editor.getChildren();
    // JUCE keeps children ordered from back to front, so a lower index means further behind.
    for (auto* child : children)
    {
        if (child != &about && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
        {
            EXPECT_LT (children.indexOf (child), children.indexOf (&about));
        }
    }
    // Asks which component a press would reach at the middle of the power button, point 30, 63.
    // Getting the page shows that it covers the controls for the mouse as well as for the eye.
    EXPECT_EQ (editor.getComponentAt (Access::bounds (editor, "powerButton").getCentre()), &about);
    pictures::saveRender (pictures::render (editor));

    // The point is in the page's own coordinates, near its top left corner.
    window.click (about, { 5, 5 });
    EXPECT_FALSE (about.isVisible());

    // Opening it a second time shows that closing leaves the page ready for use and the monogram
    // still working.
    window.click (Access::monogram (editor));
    EXPECT_TRUE (about.isVisible());
}

TEST (KestrinAudioProcessorEditor, ABSwitchCallsTheSlotSwitchOnlyForTheOtherHalf)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    headless::Window window (editor);
    auto& ab = Access::abSwitch (editor);
    // The switch is 36 by 20, so each half is 18 wide and these two points are the middles of the
    // halves.
    const juce::Point<int> aHalf { 9, 10 };
    const juce::Point<int> bHalf { 27, 10 };

    // A switch stores the live values into the live slot, so an untouched slot A shows none was made.
    window.click (ab, aHalf);
    EXPECT_FALSE (processor.usingSlotB);
    EXPECT_TRUE (KestrinAudioProcessorTestAccess::slotA (processor).empty());
    EXPECT_FALSE (ab.isB);

    // The value is changed just before the switch so that it can be recognised in slot A, where
    // the switch must put it.
    setParameter (processor, "inputDrive", 0.9f);
    window.click (ab, bHalf);
    EXPECT_TRUE (processor.usingSlotB);
    EXPECT_TRUE (ab.isB);
    EXPECT_FLOAT_EQ (KestrinAudioProcessorTestAccess::slotA (processor).at ("inputDrive"), 0.9f);

    // The live value now differs from what slot B holds. A press on the half that is already live
    // must store nothing, so slot B still has the 0.9 it got at the first switch; a needless
    // switch would have written 0.1 there.
    setParameter (processor, "inputDrive", 0.1f);
    window.click (ab, bHalf);
    EXPECT_TRUE (processor.usingSlotB);
    EXPECT_FLOAT_EQ (KestrinAudioProcessorTestAccess::slotB (processor).at ("inputDrive"), 0.9f);

    // Going back must bring slot A's 0.9 to the parameter in place of the live 0.1, so the last
    // check proves that values are loaded and not just that the flag changed.
    window.click (ab, aHalf);
    EXPECT_FALSE (processor.usingSlotB);
    EXPECT_FALSE (ab.isB);
    EXPECT_NEAR (processor.parameters.getParameter ("inputDrive")->getValue(), 0.9f, 1.0e-6f);
}

TEST (KestrinAudioProcessorEditor, NewEditorShowsTheLiveSlot)
{
    KestrinAudioProcessor processor;
    // The switch happens before there is an editor to hear of it, so the editor has to read the
    // current slot while it is being built.
    processor.switchABSlot();
    ASSERT_TRUE (processor.usingSlotB);

    Editor editor (processor);
    auto& ab = Access::abSwitch (editor);
    EXPECT_TRUE (ab.isB);

    // The lit half carries an amber plate: the B half is warmer than the A half.
    const auto picture = pictures::render (ab);
    const auto amber = juce::Colour (Editor::accentAmber);
    // Counts pixels close to amber in one half. The halves are compared with each other, so the
    // test does not depend on an exact count that font or edge rendering could shift.
    const auto litPixels = [&] (juce::Rectangle<int> half) { return pictures::pixelsLike (picture, half, amber, 150); };
    EXPECT_GT (litPixels ({ 18, 0, 18, 20 }), litPixels ({ 0, 0, 18, 20 }));
}

TEST (KestrinAudioProcessorEditorPaint, RendersTheBackgroundOncePerSize)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // Kept as a reference on purpose: the checks below follow the editor's member as it is filled
    // and replaced.
    const auto& cache = Access::backgroundCache (editor);
    EXPECT_TRUE (cache.isNull());

    const auto first = pictures::render (editor);
    ASSERT_EQ (cache.getBounds(), juce::Rectangle<int> (0, 0, 760, 642));
    // The address of the pixels serves as the identity of the rendering. The same address after a
    // second render means the image was reused, whereas comparing colours could not tell reuse
    // from an identical redraw.
    const auto* renderedPixels = juce::Image::BitmapData (cache, juce::Image::BitmapData::readOnly).data;

    const auto second = pictures::render (editor);
    EXPECT_EQ (juce::Image::BitmapData (cache, juce::Image::BitmapData::readOnly).data, renderedPixels);
    EXPECT_EQ (pictures::differingPixels (first, second), 0);

    // A new size must replace the cached image, and going back must do so again, as the one cached
    // image then has the wrong size once more.
    pictures::renderAt (editor, 1000, 800);
    EXPECT_EQ (cache.getBounds(), juce::Rectangle<int> (0, 0, 1000, 800));

    pictures::renderAt (editor, 760, 642);
    EXPECT_EQ (cache.getBounds(), juce::Rectangle<int> (0, 0, 760, 642));
}

TEST (KestrinAudioProcessorEditorPaint, PowerOffVeilsTheSectionPanelsOnlyAndLeavesTheCacheAlone)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    const auto on = pictures::render (editor);
    // A copy of a juce::Image shares its pixels and keeps them alive. While it is held, a newly
    // rendered background cannot turn up at the same address, so the pointer comparison below is
    // sound.
    const auto cache = Access::backgroundCache (editor);
    const auto* renderedPixels = juce::Image::BitmapData (cache, juce::Image::BitmapData::readOnly).data;

    setParameter (processor, "power", 0.0f);
    // Stops here if the button did not follow the parameter, since the pictures would then say
    // nothing about the veil.
    ASSERT_FALSE (Access::powerButton (editor).getToggleState());
    const auto off = pictures::render (editor);
    EXPECT_EQ (juce::Image::BitmapData (Access::backgroundCache (editor), juce::Image::BitmapData::readOnly).data,
               renderedPixels);

    // A point of each panel's gap and edge that no child covers: the backdrop darkened by the veil.
    const auto veil = juce::Colour (Editor::powerOffVeilColour);
    // At 760 by 642 the first point is just inside the top left of the upper panel, the second
    // lies in the gap between y = 370 and 382, and the third is near the bottom right corner at
    // 636, 628. The veil therefore covers the gaps too.
    for (const auto point : { juce::Point<int> (20, 188), juce::Point<int> (300, 376), juce::Point<int> (630, 620) })
    {
        // With power off, one step of difference per colour is allowed for rounding in the blend.
        // With power on nothing is blended there, so the picture must match the cache exactly.
        const auto expected = cache.getPixelAt (point.x, point.y).overlaidWith (veil);
        EXPECT_TRUE (pictures::coloursNear (off.getPixelAt (point.x, point.y), expected, 1)) << point.toString();
        EXPECT_TRUE (pictures::coloursNear (on.getPixelAt (point.x, point.y), cache.getPixelAt (point.x, point.y), 0));
    }

    // Outside the panels the two pictures agree, apart from the power button's own look.
    auto outside = juce::RectangleList<int> (editor.getLocalBounds());
    outside.subtract (Access::mainPanelArea (editor));
    outside.subtract (Access::bounds (editor, "powerButton"));
    // Subtracting leaves several rectangles around the panels and the button; each is compared by
    // itself, so a failure names the area that changed.
    for (const auto& area : outside)
        EXPECT_EQ (pictures::differingPixels (on, off, area), 0) << area.toString();

    pictures::saveRender (on, "on");
    pictures::saveRender (off, "off");
}

class EditorDivider : public testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P (EditorDivider, LiesAtTheFootOfTheTopStripAcrossTheWidthLess24AtEachEnd)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    const auto [width, height] = GetParam();
    editor.setSize (width, height);

    // The editor's own paint, without the children, which cover the divider in the side column.
    const auto picture = pictures::draw (width, height, [&editor] (juce::Graphics& g) { editor.paint (g); });
    // The cache is filled by the paint call above, so it can be read only now. It holds the
    // background without the divider, so a pixel that differs is one that paint added on top.
    const auto& cache = Access::backgroundCache (editor);
    const auto differs = [&] (int x, int y) { return picture.getPixelAt (x, y) != cache.getPixelAt (x, y); };

    // A line one unit thick centred on y = 170 covers half of rows 169 and 170.
    for (const auto x : { 25, width / 2, width - 26 })
    {
        EXPECT_TRUE (differs (x, 169)) << x;
        EXPECT_TRUE (differs (x, 170)) << x;
        EXPECT_FALSE (differs (x, 168)) << x;
        EXPECT_FALSE (differs (x, 171)) << x;
    }

    // Just beyond the ends, at columns 22 and 737 for a width of 760, the row must be bare
    // background.
    EXPECT_FALSE (differs (22, 170));
    EXPECT_FALSE (differs (width - 23, 170));
}

INSTANTIATE_TEST_SUITE_P (Sizes, EditorDivider,
                          testing::Values (std::pair { 760, 642 }, std::pair { 1200, 900 }, std::pair { 1700, 1332 }),
                          sizeName);

TEST (KestrinAudioProcessorEditorPaint, EachSectionPanelGlowsInItsOwnAccent)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // Rendered for its side effect: this fills the cache that the colours are read from.
    pictures::render (editor);
    const auto& cache = Access::backgroundCache (editor);

    // Left of each panel, halfway down, only that panel's glow reaches.
    const auto glowLeftOf = [&] (const char* area)
    {
        const auto bounds = Access::bounds (editor, area);
        return cache.getPixelAt (bounds.getX() - 5, bounds.getCentreY());
    };
    // A reference colour from near the window's edge, 13 pixels away from the panels, to compare
    // the glows with.
    const auto backdrop = cache.getPixelAt (3, 400);

    const auto blue = glowLeftOf ("feedbackCoreArea");
    EXPECT_GT (blue.getBlue(), backdrop.getBlue());
    EXPECT_GT (blue.getBlue(), blue.getRed());

    const auto amber = glowLeftOf ("controlRodArea");
    EXPECT_GT (amber.getRed(), backdrop.getRed());
    // Green above blue is what marks amber here; the red glow below is told apart by red standing
    // above green.
    EXPECT_GT (amber.getGreen(), amber.getBlue());

    const auto red = glowLeftOf ("thdValveArea");
    EXPECT_GT (red.getRed(), backdrop.getRed());
    EXPECT_GT (red.getRed(), red.getGreen());
    // Red light should leave green about where the backdrop has it; one step lower is allowed for
    // rounding.
    EXPECT_GE (red.getGreen(), backdrop.getGreen() - 1);
}

class FullEditorPicture : public testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P (FullEditorPicture, PowerOnOffAndAboutPage)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    headless::Window window (editor);
    const auto [width, height] = GetParam();
    editor.setSize (width, height);
    // The window took the editor's size when it was made and does not follow it. Without this the
    // monogram, at x = 1556 in the largest size, would lie outside a window still 760 wide and the
    // click would miss it.
    window.setSize (width, height);

    const auto on = pictures::render (editor);
    setParameter (processor, "power", 0.0f);
    const auto off = pictures::render (editor);
    // Power goes back on before the page is opened, so that the page is the difference between the
    // first and the last picture.
    setParameter (processor, "power", 1.0f);
    window.click (Access::monogram (editor));
    const auto about = pictures::render (editor);

    EXPECT_GT (pictures::differingPixels (on, off), 0);
    // The page has to change more than half of all pixels, 243960 of them at 760 by 642, so a
    // small or barely visible page would fail.
    EXPECT_GT (pictures::differingPixels (on, about), width * height / 2);
    pictures::saveRender (on, "power-on");
    pictures::saveRender (off, "power-off");
    pictures::saveRender (about, "about");
}

INSTANTIATE_TEST_SUITE_P (Limits, FullEditorPicture, testing::Values (std::pair { 760, 642 }, std::pair { 1700, 1332 }),
                          sizeName);

namespace
{
// Pairs a parameter ID with whether changing it must repaint the whole editor.
class EditorRepaintOnParameter : public testing::TestWithParam<std::pair<const char*, bool>>
{
};
} // namespace

TEST_P (EditorRepaintOnParameter, PowerAndLimitRepaintTheWholeEditorWhoeverChangesThem)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // JUCE ignores repaint requests for a component that is not visible, so without this the
    // counter would stay at zero. No window is needed.
    editor.setVisible (true);
    auto& counter = RepaintCounter::installOn (editor);
    const auto [parameterID, repaintsWhole] = GetParam();
    auto* parameter = processor.parameters.getParameter (parameterID);

    // Moves the switch to its other end whatever its default is, so the value really changes.
    parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);

    // Comparing with the expected flag covers both directions: softKnee and clipStageOn must not
    // cause a whole repaint, though their own controls may redraw.
    EXPECT_EQ (counter.wholeCount > 0, repaintsWhole);
}

INSTANTIATE_TEST_SUITE_P (Switches, EditorRepaintOnParameter,
                          testing::Values (std::pair { "power", true }, std::pair { "limit", true },
                                           std::pair { "softKnee", false }, std::pair { "clipStageOn", false }),
                          [] (const auto& testCase) { return std::string (testCase.param.first); });

TEST (KestrinAudioProcessorEditor, PressOnThePowerButtonSwitchesPowerAndBringsTheVeil)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    headless::Window window (editor);
    auto& counter = RepaintCounter::installOn (editor);
    // A point in the top left of the upper panel that no child covers, so its colour is the
    // background with or without the veil.
    const auto veiledPoint = juce::Point<int> (20, 188);
    const auto before = pictures::render (editor).getPixelAt (veiledPoint.x, veiledPoint.y);

    window.click (Access::powerButton (editor));

    // The click must travel the whole way: from the button to the processor's raw value, then back
    // as a repaint of the whole editor and a veiled panel.
    EXPECT_LT (processor.parameters.getRawParameterValue ("power")->load(), 0.5f);
    EXPECT_GT (counter.wholeCount, 0);
    EXPECT_TRUE (pictures::coloursNear (pictures::render (editor).getPixelAt (veiledPoint.x, veiledPoint.y),
                                        before.overlaidWith (juce::Colour (Editor::powerOffVeilColour)), 1));
}

namespace
{
// Kerning is extra spacing as a share of the font height, so 0.06 at height 9 adds 0.54 per
// character and 0.16 at 10.5 adds 1.68.
struct CaptionCase
{
    const char* member;
    const char* text;
    float fontHeight;
    float kerning;
    bool centred;
};

class EditorCaption : public testing::TestWithParam<CaptionCase>
{
};
} // namespace

TEST_P (EditorCaption, CarriesItsTextInTheCaptionStyle)
{
    KestrinAudioProcessor processor;
    Editor editor (processor);
    // widgets() returns plain components, so the cast also proves that the member is a label. A
    // misspelt member name throws in at().
    auto* label = dynamic_cast<juce::Label*> (Access::widgets (editor).at (GetParam().member));
    ASSERT_NE (label, nullptr);

    EXPECT_EQ (label->getText(), GetParam().text);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), GetParam().fontHeight);
    EXPECT_FLOAT_EQ (label->getFont().getExtraKerningFactor(), GetParam().kerning);
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_EQ (label->getJustificationType(),
               GetParam().centred ? juce::Justification::centred : juce::Justification::centredLeft);
    // Compares the full ARGB value, so the text must also be fully opaque.
    EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), 0xff7d8590u);
    EXPECT_TRUE (label->isVisible());
}

// Two styles are in use: small centred captions for the meters and larger, wider spaced,
// left-aligned titles for the section panels. The member name becomes the test name, so it must be
// unique in the list.
INSTANTIATE_TEST_SUITE_P (Labels, EditorCaption,
                          testing::Values (CaptionCase { "grCaption", "GAIN REDUCTION", 9.0f, 0.06f, true },
                                           CaptionCase { "inCaption", "IN", 9.0f, 0.06f, true },
                                           CaptionCase { "outCaption", "OUT", 9.0f, 0.06f, true },
                                           CaptionCase { "feedbackCoreTitle", "FEEDBACK CORE", 10.5f, 0.16f, false },
                                           CaptionCase { "controlRodTitle", "CONTROL ROD", 10.5f, 0.16f, false },
                                           CaptionCase { "thdValveTitle", "THD VALVE", 10.5f, 0.16f, false }),
                          [] (const auto& testCase) { return std::string (testCase.param.member); });
