#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A tree in JUCE's binary stream format, as a saved state holds it.
inline juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}
