// Writes real saved states of the processor, in the situations a host meets, into the directory
// given as the only argument: the seed corpus of the saved-state fuzzer.

#include "processor/KestrinAudioProcessor.h"

#include <cstdio>
#include <functional>

namespace
{
void setEveryParameter (KestrinAudioProcessor& p, float offset)
{
    auto position = offset;
    for (auto* parameter : p.getParameters())
    {
        parameter->setValueNotifyingHost (position - static_cast<float> (static_cast<int> (position)));
        position += 0.173f;
    }
}

// The state saved after `use`, which may already have written into the block the state is
// appended to.
juce::MemoryBlock stateAfter (const std::function<void (KestrinAudioProcessor&, juce::MemoryBlock&)>& use)
{
    KestrinAudioProcessor processor;
    juce::MemoryBlock state;
    use (processor, state);
    processor.getStateInformation (state);
    return state;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File directory (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    const std::vector<juce::MemoryBlock> states {
        stateAfter ([] (auto&, auto&) {}),
        stateAfter ([] (auto& p, auto&) { setEveryParameter (p, 0.31f); }),
        stateAfter ([] (auto& p, auto&) { setEveryParameter (p, 0.2f); p.switchABSlot(); setEveryParameter (p, 0.7f); }),
        stateAfter ([] (auto& p, auto&) { p.switchABSlot(); setEveryParameter (p, 0.9f); p.switchABSlot(); }),
        stateAfter ([] (auto& p, auto&) { // restored from a state saved by another processor
            const auto other = stateAfter ([] (auto& q, auto&) { setEveryParameter (q, 0.6f); q.switchABSlot(); });
            p.setStateInformation (other.getData(), static_cast<int> (other.getSize()));
            p.parameters.getParameter ("power")->setValueNotifyingHost (0.0f);
        }),
        stateAfter ([] (auto& p, auto& block) { // saved twice into one block
            setEveryParameter (p, 0.5f);
            p.getStateInformation (block);
            p.switchABSlot();
        }),
    };

    if (! directory.createDirectory())
        return 1;

    for (size_t i = 0; i < states.size(); ++i)
        if (! directory.getChildFile ("seed-" + juce::String (i + 1) + ".state").replaceWithData (states[i].getData(), states[i].getSize()))
            return 1;

    return 0;
}
