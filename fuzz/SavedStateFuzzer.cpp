// Feeds arbitrary bytes to the processor as saved state, then saves, switches A/B and processes a
// block, as a host and the editor would next. Beyond what the sanitizers catch, it stops on any
// state the processor must never reach.

#include "ProcessorTestAccess.h"
#include "processor/ValueTreeStreamValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
void fail (const char* what)
{
    std::fprintf (stderr, "saved-state fuzzer: %s\n", what);
    std::abort();
}

// A slot may lack entries that its saved state lacked, but holds nothing else.
bool holdsOnlyNormalisedSlotValues (const std::map<juce::String, float>& slot)
{
    const auto& ids = KestrinAudioProcessor::getABParameterIDs();

    for (const auto& [id, value] : slot)
        if (std::find (ids.begin(), ids.end(), id) == ids.end() || ! (value >= 0.0f && value <= 1.0f))
            return false;

    return true;
}

void checkParametersAreLegal (const KestrinAudioProcessor& p)
{
    for (auto* each : p.getParameters())
    {
        const auto& parameter = dynamic_cast<const juce::RangedAudioParameter&> (*each);
        const auto raw = p.parameters.getRawParameterValue (parameter.paramID)->load();
        const auto& range = parameter.getNormalisableRange();

        if (! (raw >= range.start && raw <= range.end))
            fail ("a parameter left its range");
    }
}

void processOneBlock (KestrinAudioProcessor& p)
{
    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.8f * std::sin (0.3f * static_cast<float> (i + 7 * ch)));

    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                fail ("the block came out non-finite");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never shut down again: libFuzzer leaves through exit(), by when JUCE's own statics are gone.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return -1;

    KestrinAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    processor.setStateInformation (data, static_cast<int> (size));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    if (! ValueTreeStreamValidator::isWellFormed (saved.getData(), saved.getSize()))
        fail ("the processor saved a state it would refuse");

    processor.switchABSlot();
    processOneBlock (processor);

    checkParametersAreLegal (processor);
    if (! holdsOnlyNormalisedSlotValues (KestrinAudioProcessorTestAccess::slotA (processor))
        || ! holdsOnlyNormalisedSlotValues (KestrinAudioProcessorTestAccess::slotB (processor)))
        fail ("a slot holds what it must not");

    return 0;
}
