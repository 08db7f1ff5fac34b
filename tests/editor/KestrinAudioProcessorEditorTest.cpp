#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/KestrinAudioProcessor.h"

#include "EditorTestAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}
} // namespace

TEST (KestrinAudioProcessorEditor, HasNoChildItDidNotAddItself)
{
    // JUCE 7 would add its splash overlay as a child of every plug-in editor.
    KestrinAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<KestrinAudioProcessorEditor&> (*created);

    std::set<juce::Component*> own;
    for (auto& [id, knob] : KestrinAudioProcessorEditorTestAccess::knobs (editor))
        own.insert ({ &knob->slider, &knob->nameLabel, &knob->valueLabel });

    EXPECT_EQ (editor.getNumChildComponents(), 33);
    for (auto* child : editor.getChildren())
        EXPECT_EQ (own.count (child), 1u);
}

TEST (KestrinAudioProcessorEditor, DrawsEveryChildThroughItsLookAndFeel)
{
    KestrinAudioProcessor processor;
    KestrinAudioProcessorEditor editor (processor);

    for (auto* child : editor.getChildren())
        EXPECT_NE (dynamic_cast<CyberpunkLookAndFeel*> (&child->getLookAndFeel()), nullptr);
}

TEST (KestrinAudioProcessorEditor, PaintsADifferentColourInEachQuadrant)
{
    KestrinAudioProcessor processor;
    KestrinAudioProcessorEditor editor (processor);
    const auto image = render (editor);
    const auto w = editor.getWidth();
    const auto h = editor.getHeight();

    EXPECT_EQ (image.getPixelAt (w / 4, h / 4).getARGB(), KestrinAudioProcessorEditor::topLeftColour);
    EXPECT_EQ (image.getPixelAt (3 * w / 4, h / 4).getARGB(), KestrinAudioProcessorEditor::topRightColour);
    EXPECT_EQ (image.getPixelAt (w / 4, 3 * h / 4).getARGB(), KestrinAudioProcessorEditor::bottomLeftColour);
    EXPECT_EQ (image.getPixelAt (3 * w / 4, 3 * h / 4).getARGB(), KestrinAudioProcessorEditor::bottomRightColour);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), KestrinAudioProcessorEditor::topLeftColour);
    EXPECT_EQ (image.getPixelAt (w - 1, h - 1).getARGB(), KestrinAudioProcessorEditor::bottomRightColour);
}
