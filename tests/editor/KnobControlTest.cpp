/*
 * These tests drive the editor's knobs from both ends, through the slider or parameter and through
 * text typed into the value read-out, and check that slider, parameter and read-out agree
 * afterwards. Set-up and fresh-value tests build just a processor and an editor, while tests that
 * click or type use EditorOnDesktop, which adds a window and gives one knob its bounds. Input goes
 * in through that window, and pending messages are delivered before the results are read. The last
 * two tests check the labels' pixels and the case where a value label is attached without a
 * parameter.
 */
#include "editor/KestrinAudioProcessorEditor.h"

#include "EditorTestAccess.h"
#include "editor/HeadlessDesktop.h"
#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/KestrinAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Access = KestrinAudioProcessorEditorTestAccess;

// The editor on the headless desktop, with one knob given a place (the editor itself lays out
// nothing yet): slider at the top, value read-out below it.
struct EditorOnDesktop
{
    // Binds knob to an object inside editor, which works because editor is declared, and so
    // constructed, before knob. Components start with empty bounds, so without these rectangles
    // there would be no area to click or paint.
    explicit EditorOnDesktop (const juce::String& parameterID) : knob (Access::knob (editor, parameterID))
    {
        knob.nameLabel.setBounds (20, 4, 90, 16);
        knob.slider.setBounds (20, 20, 90, 90);
        knob.valueLabel.setBounds (20, 114, 90, 24);
    }

    // Reads the value in the parameter's own units, such as dB, not the 0 to 1 form a host uses.
    // The ID must exist, since the returned pointer is dereferenced unchecked.
    float parameterValue (const juce::String& parameterID) const
    {
        return processor.parameters.getRawParameterValue (parameterID)->load();
    }

    // Acts as a user would: the click opens the label's text editor with its text selected, so the
    // typed text replaces it, and Return commits it. Messages are delivered last so that anything
    // posted by the commit has run before the caller checks results.
    void typeIntoValueLabel (const juce::String& text)
    {
        window.click (knob.valueLabel);
        window.type (text);
        window.press (juce::KeyPress (juce::KeyPress::returnKey));
        messageloop::deliverPendingMessages();
    }

    // The order of these members matters. The editor refers to the processor and the window to the
    // editor, so they are built in this order and destroyed in reverse, the window first.
    KestrinAudioProcessor processor;
    KestrinAudioProcessorEditor editor { processor };
    KnobControl& knob;
    headless::Window window { editor };
};

struct KnobCase
{
    const char* parameterID;
    const char* caption;
    // Opaque colour as 0xAARRGGBB, the layout getARGB returns.
    juce::uint32 accent;
};

class KnobSetUp : public testing::TestWithParam<KnobCase>
{
};

struct ValueTextCase
{
    const char* parameterID;
    const char* text;
};

class KnobValueText : public testing::TestWithParam<ValueTextCase>
{
};

struct TypedCase
{
    const char* name;
    const char* parameterID;
    const char* typed;
    float value;
    // The read-out expected after the commit, which can differ from the typed text: "100" ends as
    // "36.00 dB".
    const char* shown;
};

// Plain TESTs below share this suite name. They do not clash with the fixture because
// parameterised tests register with their instantiation's prefix, as Texts/TypedValue.
class TypedValue : public testing::TestWithParam<TypedCase>
{
};
} // namespace

TEST_P (KnobSetUp, GivesEachKnobItsCaptionAccentAndStyle)
{
    KestrinAudioProcessor processor;
    KestrinAudioProcessorEditor editor (processor);
    auto& knob = Access::knob (editor, GetParam().parameterID);

    EXPECT_EQ (knob.nameLabel.getText(), GetParam().caption);
    EXPECT_EQ (getAccentColour (knob.slider).getARGB(), GetParam().accent);
    // Checked in both directions: ratio must carry the property and every other knob must lack it.
    // The ID is wrapped in a juce::String because comparing two char pointers would compare
    // addresses.
    EXPECT_EQ (knob.slider.getProperties().contains ("brastelAtMax"), juce::String (GetParam().parameterID) == "ratio");
    EXPECT_NE (knob.attachment, nullptr);

    // JUCE measures these angles clockwise from the top. 1.2 pi is 216 degrees and 2.8 pi is 504,
    // so the knob sweeps 288 degrees from lower left over the top to lower right.
    const auto rotary = knob.slider.getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 1.2f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 2.8f * juce::MathConstants<float>::pi);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::NoTextBox);

    // The casts give the braced list a single element type, which cannot be deduced from a mix of
    // Slider and Label pointers.
    for (auto* component : { static_cast<juce::Component*> (&knob.slider), static_cast<juce::Component*> (&knob.nameLabel),
                             static_cast<juce::Component*> (&knob.valueLabel) })
    {
        EXPECT_EQ (component->getParentComponent(), &editor);
        // The layout hides the Clip Drive knob, which has no place on the panel.
        EXPECT_EQ (component->isVisible(), juce::String (GetParam().parameterID) != "clipDrive");
    }

    EXPECT_FLOAT_EQ (knob.nameLabel.getFont().getHeight(), 10.5f);
    EXPECT_TRUE (knob.nameLabel.getFont().isBold());
    EXPECT_FLOAT_EQ (knob.nameLabel.getFont().getExtraKerningFactor(), 0.05f);
    EXPECT_EQ (knob.nameLabel.findColour (juce::Label::textColourId).getARGB(), 0xff7d8590u);
    EXPECT_EQ (knob.nameLabel.getJustificationType(), juce::Justification::centred);

    EXPECT_FLOAT_EQ (knob.valueLabel.getFont().getHeight(), 13.5f);
    EXPECT_TRUE (knob.valueLabel.getFont().isBold());
    EXPECT_FLOAT_EQ (knob.valueLabel.getFont().getExtraKerningFactor(), 0.0f);
    EXPECT_EQ (knob.valueLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (knob.valueLabel.findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (knob.valueLabel.findColour (juce::Label::backgroundColourId).getARGB(), 0xff0a1620u);
    EXPECT_EQ (knob.valueLabel.findColour (juce::Label::backgroundWhenEditingColourId).getARGB(), 0xff2f3942u);
    EXPECT_EQ (knob.valueLabel.findColour (juce::Label::textWhenEditingColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (knob.valueLabel.findColour (juce::Label::outlineWhenEditingColourId).getARGB(), 0xff2fb6ffu);
    EXPECT_TRUE (knob.valueLabel.isEditableOnSingleClick());
    EXPECT_FALSE (knob.valueLabel.isEditableOnDoubleClick());
    // Losing focus must commit the text, which ClickingElsewhereAppliesItLikeReturn relies on.
    EXPECT_FALSE (knob.valueLabel.doesLossOfFocusDiscardChanges());
}

// The lambda names each test after its parameter ID, so IDs must be unique here and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (
    EditorKnobs, KnobSetUp,
    testing::Values (KnobCase { "inputDrive", "Input", 0xff2fb6ff }, KnobCase { "ratio", "Ratio", 0xffffb000 },
                     KnobCase { "attack", "Attack", 0xff2fb6ff }, KnobCase { "release", "Release", 0xff2fb6ff },
                     KnobCase { "output", "Output", 0xff2fb6ff }, KnobCase { "colour", "Colour", 0xffffb000 },
                     KnobCase { "scCutoff", "Cutoff", 0xffffb000 }, KnobCase { "scBoostCut", "Boost/Cut", 0xffffb000 },
                     KnobCase { "scFrequency", "Frequency", 0xffffb000 },
                     KnobCase { "scBandwidth", "Bandwidth", 0xffffb000 }, KnobCase { "clipDrive", "Clip Drive", 0xffff3b30 }),
    [] (const testing::TestParamInfo<KnobCase>& knobCase) { return std::string (knobCase.param.parameterID); });

TEST_P (KnobValueText, ShowsTheParameterValueWithItsUnit)
{
    KestrinAudioProcessor processor;
    KestrinAudioProcessorEditor editor (processor);
    auto& knob = Access::knob (editor, GetParam().parameterID);

    EXPECT_EQ (knob.valueLabel.getText(), GetParam().text);
    // The slider's own text conversion must give the same string as the label, unit included.
    EXPECT_EQ (knob.slider.getTextFromValue (knob.slider.getValue()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P (FreshProcessor, KnobValueText,
                          testing::Values (ValueTextCase { "inputDrive", "-2.29 dB" }, ValueTextCase { "output", "6.21 dB" },
                                           ValueTextCase { "attack", "5.618 ms" }, ValueTextCase { "ratio", "6.1:1" }));

TEST (KnobValueText, FollowsEveryChangeOfTheSliderWithoutReportingItAsTyped)
{
    EditorOnDesktop desktop ("inputDrive");
    auto& label = desktop.knob.valueLabel;
    int typedTextChanges = 0;
    // The init-capture copies the existing handler before the assignment replaces it, so the
    // wrapper counts each call and still runs the real behaviour.
    label.onTextChange = [&typedTextChanges, original = label.onTextChange] {
        ++typedTextChanges;
        original();
    };

    // Synchronous notification runs the listeners inside this call, so the next two lines can
    // check at once.
    desktop.knob.slider.setValue (7.5, juce::sendNotificationSync);
    EXPECT_EQ (label.getText(), "7.50 dB");
    EXPECT_FLOAT_EQ (desktop.parameterValue ("inputDrive"), 7.5f);

    auto* parameter = desktop.processor.parameters.getParameter ("inputDrive");
    // Changes the value from the host's side, which takes the normalised 0 to 1 form, hence the
    // conversion from -20 dB.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (-20.0f));
    EXPECT_EQ (label.getText(), "-20.00 dB");
    EXPECT_DOUBLE_EQ (desktop.knob.slider.getValue(), -20.0);

    // A double click takes the knob back to the value a fresh processor starts with.
    desktop.window.click (desktop.knob.slider, 2);
    EXPECT_EQ (label.getText(), "-2.29 dB");
    EXPECT_FLOAT_EQ (desktop.parameterValue ("inputDrive"), -2.29f);

    // Flushes the queue first, so that a text change reported asynchronously would be counted too.
    messageloop::deliverPendingMessages();
    EXPECT_EQ (typedTextChanges, 0);
}

TEST_P (TypedValue, MovesKnobParameterAndReadOut)
{
    EditorOnDesktop desktop (GetParam().parameterID);
    desktop.typeIntoValueLabel (GetParam().typed);

    EXPECT_FALSE (desktop.knob.valueLabel.isBeingEdited());
    EXPECT_FLOAT_EQ (static_cast<float> (desktop.knob.slider.getValue()), GetParam().value);
    EXPECT_FLOAT_EQ (desktop.parameterValue (GetParam().parameterID), GetParam().value);
    EXPECT_EQ (desktop.knob.valueLabel.getText(), GetParam().shown);
}

// Text without a number reads as 0, which is then limited like any other value: "loud" gives 0 dB,
// but "fast" gives 0.05 ms, the lowest attack. 12.34567 snaps to 12.346, the nearest step of
// 0.001.
INSTANTIATE_TEST_SUITE_P (
    Texts, TypedValue,
    testing::Values (TypedCase { "Number", "inputDrive", "12", 12.0f, "12.00 dB" },
                     TypedCase { "AboveTheRange", "inputDrive", "100", 36.0f, "36.00 dB" },
                     TypedCase { "BelowTheRange", "output", "-80 dB", -36.0f, "-36.00 dB" },
                     TypedCase { "WithUnit", "inputDrive", "-3 dB", -3.0f, "-3.00 dB" },
                     TypedCase { "NoNumber", "inputDrive", "loud", 0.0f, "0.00 dB" },
                     TypedCase { "NoNumberClampedIntoRange", "attack", "fast", 0.05f, "0.050 ms" },
                     TypedCase { "OffTheInterval", "attack", "12.34567", 12.346f, "12.346 ms" }),
    [] (const testing::TestParamInfo<TypedCase>& typedCase) { return std::string (typedCase.param.name); });

TEST (TypedValue, AClickOpensTheStoredTextForEditing)
{
    EditorOnDesktop desktop ("inputDrive");
    desktop.window.click (desktop.knob.valueLabel);

    // The label owns this editor and deletes it when editing ends, so field must not be used after
    // Return is pressed.
    auto* field = desktop.knob.valueLabel.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "-2.29 dB");
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    pictures::saveRender (pictures::render (desktop.knob.valueLabel), "editing");

    // Replace the number only, leaving the unit behind it.
    desktop.window.press (juce::KeyPress (juce::KeyPress::homeKey));
    // Home has dropped the selection, so each Delete removes one character. Five of them take away
    // "-2.29" and leave " dB"; with the text still selected, the first would have cleared it all.
    for (int i = 0; i < 5; ++i)
        desktop.window.press (juce::KeyPress (juce::KeyPress::deleteKey));
    desktop.window.type ("-3");
    EXPECT_EQ (field->getText(), "-3 dB");
    desktop.window.press (juce::KeyPress (juce::KeyPress::returnKey));
    messageloop::deliverPendingMessages();

    EXPECT_DOUBLE_EQ (desktop.knob.slider.getValue(), -3.0);
    EXPECT_EQ (desktop.knob.valueLabel.getText(), "-3.00 dB");
}

TEST (TypedValue, ClickingElsewhereAppliesItLikeReturn)
{
    EditorOnDesktop desktop ("inputDrive");
    desktop.window.click (desktop.knob.valueLabel);
    desktop.window.type ("12");
    // Confirms that editing is still open, so the commit checked below must come from the click on
    // the caption.
    ASSERT_TRUE (desktop.knob.valueLabel.isBeingEdited());

    desktop.window.click (desktop.knob.nameLabel);
    messageloop::deliverPendingMessages();

    EXPECT_FALSE (desktop.knob.valueLabel.isBeingEdited());
    EXPECT_DOUBLE_EQ (desktop.knob.slider.getValue(), 12.0);
    EXPECT_EQ (desktop.knob.valueLabel.getText(), "12.00 dB");
}

TEST (TypedValue, EqualToTheCurrentValueChangesNothing)
{
    EditorOnDesktop desktop ("inputDrive");
    auto* parameter = desktop.processor.parameters.getParameter ("inputDrive");
    const auto before = parameter->getValue();

    // Typed without its unit, so that a rewritten read-out, "-2.29 dB", could be told from the
    // typed text.
    desktop.typeIntoValueLabel ("-2.29");

    EXPECT_EQ (parameter->getValue(), before);
    // Compared with a tolerance because the parameter stores floats, so the slider's double need
    // not be exactly -2.29.
    EXPECT_NEAR (desktop.knob.slider.getValue(), -2.29, 1.0e-5);
    // The slider did not notify, so the read-out was not rewritten.
    EXPECT_EQ (desktop.knob.valueLabel.getText(), "-2.29");
}

TEST (TypedValue, PicksARatioByItsText)
{
    EditorOnDesktop desktop ("ratio");
    desktop.typeIntoValueLabel ("20.1:1");

    EXPECT_EQ (desktop.knob.valueLabel.getText(), "20.1:1");
    // The slider ends at 7, not 20.1, which shows that the text is matched to one of the ratio's
    // steps and not read as a number.
    EXPECT_DOUBLE_EQ (desktop.knob.slider.getValue(), 7.0);
}

TEST (KnobPicture, ShowsTheCaptionBareAndTheValueOnItsDarkPlate)
{
    EditorOnDesktop desktop ("inputDrive");
    const auto caption = pictures::render (desktop.knob.nameLabel);
    const auto value = pictures::render (desktop.knob.valueLabel);
    pictures::saveRender (pictures::render (desktop.knob.slider), "slider");
    pictures::saveRender (caption, "caption");
    pictures::saveRender (value, "value");

    // Both sample points lie near the left edge at half height, away from the centred text.
    // Pictures start fully transparent, so alpha 0 means that the caption painted no background
    // there.
    EXPECT_EQ (caption.getPixelAt (2, 8).getAlpha(), 0);
    EXPECT_EQ (value.getPixelAt (4, 12).getARGB(), 0xff0a1620u);

    // Smoothed glyph edges blend with the plate, so exact white appears only where a glyph covers
    // a whole pixel. One such pixel is enough.
    bool sawWhiteText = false;
    for (int y = 0; y < value.getHeight(); ++y)
        for (int x = 0; x < value.getWidth(); ++x)
            sawWhiteText = sawWhiteText || value.getPixelAt (x, y).getARGB() == 0xffffffffu;
    EXPECT_TRUE (sawWhiteText);
}

TEST (AttachValueLabel, WithoutAParameterLeavesAnEmptyLabelThatCannotBeEdited)
{
    juce::Slider slider;
    juce::Label label;
    // Taken before the call, so that the later comparison shows the slider's text conversion was
    // left alone.
    const auto defaultText = slider.getTextFromValue (3.0);

    KestrinAudioProcessorEditor::attachValueLabel (slider, nullptr, label);

    EXPECT_TRUE (label.getText().isEmpty());
    EXPECT_FALSE (label.isEditable());
    EXPECT_EQ (slider.getTextFromValue (3.0), defaultText);
    EXPECT_EQ (slider.onValueChange, nullptr);
}
