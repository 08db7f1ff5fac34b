#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/KestrinAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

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
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_EQ (editor->getNumChildComponents(), 0);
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
