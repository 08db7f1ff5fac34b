/*
 * Builds the plug-in's window: it wires widgets to the processor, places them for the current size
 * and paints what lies behind them. The constructor hands the meters pointers into the processor,
 * binds knobs and switches to parameters through attachments, and ends by setting a size, which
 * runs the layout. The layout stores the panel rectangles that painting later uses, and painting
 * keeps a background image that it renders anew when the size differs. Knob values travel both
 * ways: a slider move rewrites its label, and typed text goes back through the slider.
 */
#include "editor/KestrinAudioProcessorEditor.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterDrawing.h"
#include "processor/JuceCompat.h"
#include "processor/KestrinAudioProcessor.h"
#include "processor/ParameterIDs.h"

#include <algorithm>

namespace
{
constexpr juce::uint32 captionColour = 0xff7d8590;
constexpr juce::uint32 valueTextColour = 0xffffffff;
constexpr juce::uint32 valuePlateColour = 0xff0a1620;
constexpr juce::uint32 editingOutlineColour = 0xff2fb6ff;

// The knobs sweep 288 degrees, from 7 o'clock round to 5 o'clock.
constexpr float knobStartAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float knobEndAngle = 2.8f * juce::MathConstants<float>::pi;

constexpr float sectionPanelCornerSize = 10.0f;
constexpr float dividerInset = 24.0f;

// Returns the address of the live value, not a copy; it belongs to the processor's parameter tree
// and is valid only as long as that is.
const std::atomic<float>* powerSourceOf (KestrinAudioProcessor& processor)
{
    return processor.parameters.getRawParameterValue (ParameterIDs::power);
}

bool hasArea (juce::Rectangle<float> area)
{
    return area.getWidth() > 0.0f && area.getHeight() > 0.0f;
}

// A glowing panel behind one row of controls: the glow and outline first, then the body and its
// sheen, confined to the rounded outline.
void paintSectionPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    if (! hasArea (area))
        return;

    paintPanelShadow (g, area, accent, sectionPanelCornerSize);

    juce::Path outline;
    outline.addRoundedRectangle (area, sectionPanelCornerSize);

    // Without the saved state, the clip would stay in force for the panels painted next with the
    // same graphics context.
    g.saveState();
    g.reduceClipRegion (outline);
    fillPanelGradient (g, area, sectionPanelCornerSize);
    drawGlassReflection (g, area);
    g.restoreState();
}
} // namespace

// The meters and the logo receive the addresses of the processor's fields rather than values, so
// the processor must outlive the editor. The two needle meters take the same sources and differ in
// the flag and the mode.
KestrinAudioProcessorEditor::KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      audioProcessor (processorToEdit),
      sidechainGraph (processorToEdit.parameters),
      grMeter (&processorToEdit.gainReductionDb, powerSourceOf (processorToEdit)),
      needleMeter (&processorToEdit.inputLevelDb, &processorToEdit.gainReductionDb, &processorToEdit.outputLevelDb,
                   powerSourceOf (processorToEdit), true, NeedleMeter::gainReductionMode),
      outputNeedleMeter (&processorToEdit.inputLevelDb, &processorToEdit.gainReductionDb,
                         &processorToEdit.outputLevelDb, powerSourceOf (processorToEdit), false,
                         NeedleMeter::outputMode),
      diodeMeter (&processorToEdit.clipAmount, powerSourceOf (processorToEdit)),
      inputLevelMeter (&processorToEdit.inputLevelDb, &processorToEdit.inputClip, powerSourceOf (processorToEdit)),
      outputLevelMeter (&processorToEdit.outputLevelDb, &processorToEdit.outputClip, powerSourceOf (processorToEdit)),
      nuclearLogo (&processorToEdit.inputClip, &processorToEdit.outputClip)
{
    // Set before any child exists, so that every child draws through it from the start.
    setLookAndFeel (&cyberpunkLookAndFeel);

    // Children stack in the order they are added: the logo, monogram and scale lie at the back.
    addAndMakeVisible (nuclearLogo);
    addAndMakeVisible (monogram);
    addAndMakeVisible (vuScale);

    monogram.onClick = [this] { toggleAbout(); };
    aboutOverlay.onClose = [this] { aboutOverlay.setVisible (false); };
    // Added without being made visible, so the overlay stays hidden until toggleAbout shows it.
    addChildComponent (aboutOverlay);

    styleSectionTitle (feedbackCoreTitle, "FEEDBACK CORE");
    styleSectionTitle (controlRodTitle, "CONTROL ROD");
    styleSectionTitle (thdValveTitle, "THD VALVE");
    styleMeterCaption (grCaption, "GAIN REDUCTION");
    styleMeterCaption (inCaption, "IN");
    styleMeterCaption (outCaption, "OUT");

    const juce::Colour blue (accentBlue);
    const juce::Colour amber (accentAmber);

    setupKnob (inputDriveKnob, ParameterIDs::inputDrive, "Input", blue);
    setupKnob (ratioKnob, ParameterIDs::ratio, "Ratio", amber);
    ratioKnob.slider.getProperties().set ("brastelAtMax", true);
    setupKnob (attackKnob, ParameterIDs::attack, "Attack", blue);
    setupKnob (releaseKnob, ParameterIDs::release, "Release", blue);
    setupKnob (outputKnob, ParameterIDs::output, "Output", blue);
    setupKnob (colourKnob, ParameterIDs::colour, "Colour", amber);
    setupKnob (scCutoffKnob, ParameterIDs::scCutoff, "Cutoff", amber);
    setupKnob (scBoostCutKnob, ParameterIDs::scBoostCut, "Boost/Cut", amber);
    setupKnob (scFrequencyKnob, ParameterIDs::scFrequency, "Frequency", amber);
    setupKnob (scBandwidthKnob, ParameterIDs::scBandwidth, "Bandwidth", amber);

    addAndMakeVisible (sidechainGraph);
    setupKnob (clipDriveKnob, ParameterIDs::clipDrive, "Clip Drive", juce::Colour (accentRed));

    for (auto* meter : std::initializer_list<juce::Component*> { &grMeter, &needleMeter, &outputNeedleMeter,
                                                                 &diodeMeter, &inputLevelMeter, &outputLevelMeter })
        addAndMakeVisible (meter);

    addAndMakeVisible (powerButton);
    // An attachment sets its button to the parameter's present value as it is made. The header
    // declares the attachments after the buttons, so they are destroyed first and let go of
    // buttons that still exist.
    powerAttachment = std::make_unique<ButtonAttachment> (audioProcessor.parameters, ParameterIDs::power, powerButton);
    addAndMakeVisible (limitSwitch);
    limitAttachment = std::make_unique<ButtonAttachment> (audioProcessor.parameters, ParameterIDs::limit, limitSwitch);

    // Every state change, the attachment's included, so the veil and the limiter's look follow the
    // parameters whoever changes them.
    limitSwitch.onStateChange = [this] { repaint(); };
    powerButton.onStateChange = [this] { repaint(); };

    addAndMakeVisible (clipStageSwitch);
    clipStageAttachment = std::make_unique<ButtonAttachment> (audioProcessor.parameters, ParameterIDs::clipStageOn,
                                                              clipStageSwitch);
    addAndMakeVisible (softKneeSwitch);
    softKneeAttachment = std::make_unique<ButtonAttachment> (audioProcessor.parameters, ParameterIDs::softKnee,
                                                             softKneeSwitch);

    abSwitch.onChange = [this] (bool showB) { showSlot (showB); };
    addAndMakeVisible (abSwitch);
    // The slot in use is kept by the processor, so an editor opened while B is active has to start
    // on B. Only the switch's picture is set here; no slot is changed.
    abSwitch.isB = audioProcessor.usingSlotB;
    abSwitch.repaint();

    setResizable (true, true);
    // The default size is also the smallest allowed: the window can be dragged up to 1700 by 1332
    // but not below 760 by 642, and the fixed widths in the layout count on that.
    sizeConstrainer.setSizeLimits (defaultWidth, defaultHeight, maximumWidth, maximumHeight);
    setConstrainer (&sizeConstrainer);
    // Must stay last: leaving the initial empty size calls resized() at once, which places the
    // children set up above and hides the clip drive parts that setupKnob made visible.
    setSize (defaultWidth, defaultHeight);
}

KestrinAudioProcessorEditor::~KestrinAudioProcessorEditor()
{
    // The children go after this body; none of them may still point at the look-and-feel by then.
    setLookAndFeel (nullptr);
}

void KestrinAudioProcessorEditor::toggleAbout()
{
    aboutOverlay.setVisible (! aboutOverlay.isVisible());

    // Added early, so it must be brought in front of everything each time it is shown.
    if (aboutOverlay.isVisible())
        aboutOverlay.toFront (false);
}

void KestrinAudioProcessorEditor::showSlot (bool showB)
{
    // switchABSlot takes no target, so it is called only when the slot asked for is not the one in
    // use. The switch is redrawn either way, which keeps its picture in step with the request.
    if (showB != audioProcessor.usingSlotB)
        audioProcessor.switchABSlot();

    abSwitch.isB = showB;
    abSwitch.repaint();
}

void KestrinAudioProcessorEditor::styleMeterCaption (juce::Label& label, const juce::String& text)
{
    styleCaption (label, text, juce::Justification::centred, 9.0f, 0.06f);
}

void KestrinAudioProcessorEditor::styleSectionTitle (juce::Label& label, const juce::String& text)
{
    styleCaption (label, text, juce::Justification::centredLeft, 10.5f, 0.16f);
}

void KestrinAudioProcessorEditor::styleCaption (juce::Label& label, const juce::String& text,
                                                juce::Justification justification, float fontHeight, float kerning)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setFont (meters::boldFont (fontHeight, kerning));
    label.setColour (juce::Label::textColourId, juce::Colour (captionColour));
    addAndMakeVisible (label);
}

void KestrinAudioProcessorEditor::resized()
{
    aboutOverlay.setBounds (getLocalBounds());

    // Each step cuts its part from what is left, so the order matters: the side column keeps the
    // full height. At 760 by 642 it is 760 / 7 = 108 wide, the top strip gets 652 by 170, and the
    // panels 620 by 444 after the margins. At 1700 the column stops at 150.
    auto area = getLocalBounds();
    layoutSideColumn (area.removeFromRight (juce::jlimit (90, 150, getWidth() / 7)));
    layoutTopStrip (area.removeFromTop (topStripHeight));
    layoutSectionPanels (area.reduced (16, 14));

    repaint();
}

void KestrinAudioProcessorEditor::layoutSideColumn (juce::Rectangle<int> side)
{
    sideColumnArea = side.toFloat();

    auto inner = side.reduced (6, 10);
    monogram.setBounds (inner.removeFromTop (34));
    inner.removeFromTop (6);

    // At a width of 96, (96 - 26) / 2 gives 35 for OUT, then 26 go to the scale and the remaining
    // 35 to IN; an odd pixel would go to IN. The scale is cut before the captions, so it spans
    // their height too.
    auto outColumn = inner.removeFromRight ((inner.getWidth() - 26) / 2);
    vuScale.setBounds (inner.removeFromRight (26));
    auto inColumn = inner;

    inCaption.setBounds (inColumn.removeFromTop (14));
    inputLevelMeter.setBounds (inColumn);
    outCaption.setBounds (outColumn.removeFromTop (14));
    outputLevelMeter.setBounds (outColumn);
}

void KestrinAudioProcessorEditor::layoutTopStrip (juce::Rectangle<int> top)
{
    auto strip = top.reduced (14, 8);

    // The power button is a little wider than its column and sits above its centre.
    powerButton.setBounds (strip.removeFromLeft (32).withSizeKeepingCentre (40, 56).translated (0, -22));
    strip.removeFromLeft (8);
    nuclearLogo.setBounds (strip.removeFromLeft (138).withSizeKeepingCentre (130, 130));
    strip.removeFromLeft (6);
    abSwitch.setBounds (strip.removeFromLeft (40).withSizeKeepingCentre (36, 20));
    strip.removeFromLeft (4);

    // At the default size 396 of the strip's 624 pixels are left here, just enough for the pair's
    // 394: 220 for the first meter, a gap of 16 and 158 for the second. Wider windows centre the
    // pair.
    const auto needleRow = strip.removeFromTop (96);
    auto pair = needleRow.withSizeKeepingCentre (std::min (needleRow.getWidth(), 394), 96);
    needleMeter.setBounds (pair.removeFromLeft (220));
    pair.removeFromLeft (16);
    outputNeedleMeter.setBounds (pair);

    strip.removeFromTop (2);
    grCaption.setBounds (strip.removeFromTop (11));
    grMeter.setBounds (strip.reduced (4, 0));
}

void KestrinAudioProcessorEditor::layoutSectionPanels (juce::Rectangle<int> main)
{
    mainPanelArea = main;

    // For a height of 444 the first two rows get 186 and 133, and the last takes the remaining 101
    // after two gaps of 12, so rounding leaves no stray strip at the bottom.
    const auto h1 = juce::roundToInt (static_cast<float> (main.getHeight()) * 0.42f);
    const auto h2 = juce::roundToInt (static_cast<float> (main.getHeight()) * 0.30f);
    const auto feedback = main.removeFromTop (h1);
    main.removeFromTop (12);
    const auto control = main.removeFromTop (h2);
    main.removeFromTop (12);
    const auto thd = main;

    feedbackCoreArea = feedback.toFloat();
    controlRodArea = control.toFloat();
    thdValveArea = thd.toFloat();

    auto c = feedback.reduced (18, 10);
    auto titleRow = c.removeFromTop (20);
    softKneeSwitch.setBounds (titleRow.removeFromRight (76));
    feedbackCoreTitle.setBounds (titleRow);
    c.removeFromTop (4);
    layoutKnobRow (c, { &inputDriveKnob, &ratioKnob, &attackKnob, &releaseKnob, &outputKnob, &colourKnob }, 160);

    c = control.reduced (18, 10);
    controlRodTitle.setBounds (c.removeFromTop (16));
    c.removeFromTop (4);
    // Multiplied before dividing, since 38 / 100 alone is 0 in integers: 584 * 38 / 100 gives 221.
    // The knobs share the 347 left after the gap.
    sidechainGraph.setBounds (c.removeFromRight (std::max (160, c.getWidth() * 38 / 100)));
    c.removeFromRight (16);
    layoutKnobRow (c, { &scCutoffKnob, &scBoostCutKnob, &scFrequencyKnob, &scBandwidthKnob }, 120);

    c = thd.reduced (18, 10);
    thdValveTitle.setBounds (c.removeFromTop (16));
    c.removeFromTop (4);

    // Attached so that it follows its parameter, but there is no room for it on the panel.
    for (auto* part : std::initializer_list<juce::Component*> { &clipDriveKnob.slider, &clipDriveKnob.nameLabel,
                                                                &clipDriveKnob.valueLabel })
        part->setVisible (false);

    // At the default size this column is 130 by 61. The upper switch gets 30 of the height, then a
    // gap of 6 leaves 25 for the lower one, so both 24-pixel switches just fit.
    auto switchColumn = c.removeFromLeft (std::min (c.getWidth() / 3, 130));
    const auto upper = switchColumn.removeFromTop (switchColumn.getHeight() / 2);
    clipStageSwitch.setBounds (upper.withSizeKeepingCentre (upper.getWidth(), 24));
    switchColumn.removeFromTop (6);
    limitSwitch.setBounds (switchColumn.withSizeKeepingCentre (switchColumn.getWidth(), 24));
    c.removeFromLeft (16);
    diodeMeter.setBounds (c.withSizeKeepingCentre (c.getWidth(), std::min (c.getHeight(), 96)));
}

void KestrinAudioProcessorEditor::layoutKnobRow (juce::Rectangle<int> row, std::initializer_list<KnobControl*> knobs,
                                                 int maxDiameter)
{
    const auto n = static_cast<int> (knobs.size());

    if (n == 0)
        return;

    // Integer division: six knobs in 584 pixels get 97 each, and the 2 left over stay empty at the
    // right.
    const auto cellWidth = row.getWidth() / n;
    // The 44 covers the caption's 16 and the read-out's 20, with 8 to spare.
    const auto room = std::min (row.getHeight() - 44, cellWidth - 14);
    // The minimum wins over the room there is. In the control row at the default size the height
    // of 93 leaves 49, so the knobs become 56 wide, which still fits the 57 between caption and
    // read-out.
    const auto diameter = room < 56 ? 56 : std::min (maxDiameter, room);

    for (auto* knob : knobs)
    {
        auto cell = row.removeFromLeft (cellWidth);
        knob->nameLabel.setBounds (cell.removeFromTop (16));
        const auto valueArea = cell.removeFromBottom (20);
        knob->slider.setBounds (cell.getX() + cell.getWidth() / 2 - diameter / 2,
                                cell.getY() + cell.getHeight() / 2 - diameter / 2, diameter, diameter);
        knob->valueLabel.setBounds (valueArea.reduced (3, 0));
    }
}

void KestrinAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Comparing sizes is enough to spot a stale picture, so resized() need not clear the cache.
    // Anything that made the background differ at the same size would have to clear it.
    if (backgroundCache.isNull() || backgroundCache.getWidth() != getWidth()
        || backgroundCache.getHeight() != getHeight())
        renderBackground();

    g.drawImageAt (backgroundCache, 0, 0);

    g.setColour (juce::Colour (dividerColour));
    const auto dividerY = std::min (static_cast<float> (getHeight()), static_cast<float> (topStripHeight));
    g.drawLine (dividerInset, dividerY, static_cast<float> (getWidth()) - dividerInset, dividerY, 1.0f);

    // JUCE paints children after this method, so the veil darkens the panels but not the knobs and
    // meters on them. It stays out of the cached image because the power state can change without
    // a new size.
    if (! powerButton.getToggleState() && ! mainPanelArea.isEmpty())
    {
        g.setColour (juce::Colour (powerOffVeilColour));
        g.fillRect (mainPanelArea);
    }
}

// Everything here depends on the size alone, so it is drawn once per size rather than per frame.
void KestrinAudioProcessorEditor::renderBackground()
{
    // An image needs at least one pixel each way, even if the editor has no size yet.
    const auto width = std::max (1, getWidth());
    const auto height = std::max (1, getHeight());
    backgroundCache = juce::Image (juce::Image::RGB, width, height, true);

    juce::Graphics bg (backgroundCache);
    paintBackdrop (bg, juce::Rectangle<int> (width, height).toFloat());
    paintSectionPanel (bg, feedbackCoreArea, juce::Colour (accentBlue));
    paintSectionPanel (bg, controlRodArea, juce::Colour (accentAmber));
    paintSectionPanel (bg, thdValveArea, juce::Colour (accentRed));

    if (hasArea (sideColumnArea))
        paintSideColumn (bg, sideColumnArea);
}

void KestrinAudioProcessorEditor::setupKnob (KnobControl& knob, const juce::String& parameterID,
                                             const juce::String& caption, juce::Colour accent)
{
    // The last argument makes a drag stop at either end instead of jumping from one end to the
    // other.
    knob.slider.setRotaryParameters (knobStartAngle, knobEndAngle, true);
    setAccentColour (knob.slider, accent);
    // A knob only changes when its value or look does, but the host repaints the whole editor for
    // every frame: keep its picture and draw that instead of its fifty-odd tick fills.
    knob.slider.setBufferedToImage (true);
    addAndMakeVisible (knob.slider);

    knob.nameLabel.setText (caption, juce::dontSendNotification);
    knob.nameLabel.setJustificationType (juce::Justification::centred);
    knob.nameLabel.setFont (juce::Font (juce::FontOptions (10.5f, juce::Font::bold).withKerningFactor (0.05f)));
    knob.nameLabel.setColour (juce::Label::textColourId, juce::Colour (captionColour));
    addAndMakeVisible (knob.nameLabel);

    knob.valueLabel.setJustificationType (juce::Justification::centred);
    knob.valueLabel.setFont (juce::Font (juce::FontOptions (13.5f, juce::Font::bold)));
    knob.valueLabel.setColour (juce::Label::textColourId, juce::Colour (valueTextColour));
    knob.valueLabel.setColour (juce::Label::backgroundColourId, juce::Colour (valuePlateColour));
    addAndMakeVisible (knob.valueLabel);

    // Must come before attachValueLabel: the attachment gives the slider its range, value and text
    // function, and the label then reads that value and replaces that function.
    knob.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        audioProcessor.parameters, parameterID, knob.slider);

    attachValueLabel (knob.slider, audioProcessor.parameters.getParameter (parameterID), knob.valueLabel);
}

// The callbacks hold references to the slider and the label and a bare parameter pointer, so all
// three must exist for as long as either widget can call them.
void KestrinAudioProcessorEditor::attachValueLabel (juce::Slider& slider, juce::RangedAudioParameter* parameter,
                                                    juce::Label& valueLabel)
{
    if (parameter == nullptr)
        return;

    // The attachment's own text function shows no unit; the value label and the slider must agree.
    slider.textFromValueFunction = [parameter] (double value) { return parameterValueText (*parameter, value); };
    valueLabel.setText (parameterValueText (*parameter, slider.getValue()), juce::dontSendNotification);

    // Never with notification: onTextChange must only ever see what the user typed.
    slider.onValueChange = [&slider, &valueLabel, parameter] {
        valueLabel.setText (parameterValueText (*parameter, slider.getValue()), juce::dontSendNotification);
    };

    // One click opens the text editor, and clicking elsewhere keeps the typed text instead of
    // discarding it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (valuePlateColour).brighter (0.18f));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (valueTextColour));
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (editingOutlineColour));

    // Typed text is never refused: whatever the parameter reads from it is clamped into range. A value
    // equal to the current one makes the slider stay silent, so the typed text then stays as typed.
    valueLabel.onTextChange = [&slider, &valueLabel, parameter] {
        // The parameter reads text into a normalised value, hence the limits 0 and 1; the slider
        // works in the parameter's own units, so the value is converted back before it is set.
        const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getValueForText (valueLabel.getText()));
        slider.setValue (static_cast<double> (parameter->convertFrom0to1 (normalised)), juce::sendNotificationSync);
    };
}

juce::String KestrinAudioProcessorEditor::parameterValueText (const juce::RangedAudioParameter& parameter, double value)
{
    // The parameter formats from a normalised value, so the value is converted first.
    auto text = parameter.getText (parameter.convertTo0to1 (static_cast<float> (value)), 0);
    const auto unit = parameter.getLabel();

    // A parameter without a unit gets no trailing blank; with a unit of dB, a text of -6.0 becomes
    // -6.0 dB.
    if (unit.isNotEmpty())
        text << " " << unit;

    return text;
}
