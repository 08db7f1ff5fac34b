#include "editor/KestrinAudioProcessorEditor.h"

#include "processor/KestrinAudioProcessor.h"

KestrinAudioProcessorEditor::KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), audioProcessor (processorToEdit)
{
    setSize (defaultWidth, defaultHeight);
}

void KestrinAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto top = bounds.withHeight (bounds.getHeight() / 2);
    const auto bottom = bounds.withTop (top.getBottom());

    g.setColour (juce::Colour (topLeftColour));
    g.fillRect (top.withWidth (top.getWidth() / 2));
    g.setColour (juce::Colour (topRightColour));
    g.fillRect (top.withLeft (top.getWidth() / 2));
    g.setColour (juce::Colour (bottomLeftColour));
    g.fillRect (bottom.withWidth (bottom.getWidth() / 2));
    g.setColour (juce::Colour (bottomRightColour));
    g.fillRect (bottom.withLeft (bottom.getWidth() / 2));
}
