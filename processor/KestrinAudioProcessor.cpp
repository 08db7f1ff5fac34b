/*
 * Runs the plug-in's audio, parameters and saved state. Each block is stamped with the clock,
 * reads its settings through pointers cached by the constructor, measures its input peak, runs the
 * channels in place and publishes the meter values through atomics. prepareToPlay must come first,
 * since it creates the per-channel records the chain works on. Outside the audio path, slot
 * switching, saving and restoring share one lock; restoring checks the bytes, reads the slots,
 * clamps the values and then replaces the live state. A timer rests the meters once blocks stop
 * arriving.
 */
#include "processor/KestrinAudioProcessor.h"

#include "editor/KestrinAudioProcessorEditor.h"
#include "processor/LevelConversions.h"
#include "processor/ParameterIDs.h"
#include "processor/ValueTreeStreamValidator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace
{
// With a check every 100 ms, the meters drop at the first tick more than 250 ms after the last
// block started, so normally within about 350 ms.
constexpr int metersRestAfterMs = 250;
constexpr int restTimerIntervalMs = 100;
constexpr float meterFloorDb = -60.0f;

using Parameters = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

// The 1 beside the ID is JUCE's version hint for the parameter, the same in all three helpers.
void addFloat (Parameters& parameters, const char* id, const char* name,
               juce::NormalisableRange<float> range, float defaultValue, const char* unit)
{
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name, range, defaultValue,
                                                                       juce::AudioParameterFloatAttributes().withLabel (unit)));
}

void addBool (Parameters& parameters, const char* id, const char* name, bool defaultValue)
{
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, defaultValue));
}

void addChoice (Parameters& parameters, const char* id, const char* name, const juce::StringArray& choices, int defaultIndex)
{
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, choices, defaultIndex));
}

// A skew below 1 gives the low values more of the control's travel; 1 keeps it linear.
juce::NormalisableRange<float> range (float start, float end, float interval, float skew = 1.0f)
{
    return { start, end, interval, skew };
}

// A switch parameter's raw value is a float, 0 for off and 1 for on, so the halfway point
// separates the two.
bool isOn (const std::atomic<float>* rawSwitchValue) noexcept
{
    return rawSwitchValue->load() > 0.5f;
}

// The nearest choice index, halves away from zero, kept inside the table whatever the raw value.
size_t ratioIndexFor (float rawChoice) noexcept
{
    // A raw 3.5 gives index 4 and a raw 12 is held at 8. A NaN gives 0, because fmax returns its
    // other operand; the clamp has to come before the cast, which is undefined for values size_t
    // cannot hold.
    const auto lastIndex = static_cast<float> (KestrinAudioProcessor::ratioValues.size() - 1);
    return static_cast<size_t> (std::round (std::fmin (std::fmax (rawChoice, 0.0f), lastIndex)));
}

// Stores a block peak over every channel into a level meter and its clip flag.
void publishPeak (const juce::AudioBuffer<float>& buffer, std::atomic<float>& levelDb, std::atomic<bool>& clip) noexcept
{
    // The magnitude is the largest absolute sample, so negative peaks count too. The clip flag is
    // rewritten with each block and does not latch.
    const auto peak = buffer.getMagnitude (0, buffer.getNumSamples());
    levelDb = decibelsFromLevel (peak, meterFloorDb);
    clip = peak >= 1.0f;
}

// These names are part of the saved format: changing one makes the matching entries in existing
// sessions unreadable.
constexpr const char* abCompareType = "AB_COMPARE";
constexpr const char* usingSlotBProperty = "usingSlotB";
constexpr const char* slotAPrefix = "A_";
constexpr const char* slotBPrefix = "B_";
constexpr const char* parameterIdProperty = "id";
constexpr const char* parameterValueProperty = "value";

// A saved value that a parameter or a slot can take: a number, finite and within float range.
// Anything else would reach the audio thread as a NaN or an infinity.
std::optional<float> savedNumber (const juce::var& value)
{
    // The type is tested first because a var holding text would still convert to a number, usually
    // 0, and pass for a real value. A missing property is a void var and is refused here as well.
    if (! (value.isDouble() || value.isInt() || value.isInt64() || value.isBool()))
        return std::nullopt;

    // The range is checked while the number is still a double: 1e39 is finite here but does not
    // fit in a float.
    const auto number = static_cast<double> (value);
    if (! std::isfinite (number) || std::abs (number) > static_cast<double> (std::numeric_limits<float>::max()))
        return std::nullopt;

    return static_cast<float> (number);
}

void writeSlot (juce::ValueTree& tree, const char* prefix, const std::map<juce::String, float>& slot)
{
    for (const auto& [id, value] : slot)
        tree.setProperty (prefix + id, static_cast<double> (value), nullptr);
}

// An absent or unusable entry is left out of the slot rather than set to 0, so applying the slot
// later leaves that parameter alone. The clamp is 0 to 1 because slots hold normalised values, not
// dB or ms.
void readSlotEntry (const juce::ValueTree& tree, const char* prefix, const juce::String& id,
                    std::map<juce::String, float>& slot)
{
    if (const auto value = savedNumber (tree.getProperty (prefix + id)))
        slot[id] = juce::jlimit (0.0f, 1.0f, *value);
}

void removeChildrenOfType (juce::ValueTree& tree, const juce::Identifier& type)
{
    // Counting down keeps the indices still to be visited valid, since a removal shifts only the
    // children after it.
    for (auto i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).hasType (type))
            tree.removeChild (i, nullptr);
}
} // namespace

KestrinAudioProcessor::KestrinAudioProcessor (MillisecondClock clock)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      millisecondClock (clock)
{
    // Each pointer leads to an atomic owned by the value-tree state and holding the value in real
    // units. Caching them spares the audio thread a lookup by ID in every block; an ID absent from
    // createParameterLayout would leave a null pointer here that is dereferenced later.
    inputDriveParam = parameters.getRawParameterValue (ParameterIDs::inputDrive);
    ratioParam = parameters.getRawParameterValue (ParameterIDs::ratio);
    attackParam = parameters.getRawParameterValue (ParameterIDs::attack);
    releaseParam = parameters.getRawParameterValue (ParameterIDs::release);
    outputParam = parameters.getRawParameterValue (ParameterIDs::output);
    clipDriveParam = parameters.getRawParameterValue (ParameterIDs::clipDrive);
    clipStageOnParam = parameters.getRawParameterValue (ParameterIDs::clipStageOn);
    softKneeParam = parameters.getRawParameterValue (ParameterIDs::softKnee);
    colourParam = parameters.getRawParameterValue (ParameterIDs::colour);
    scCutoffParam = parameters.getRawParameterValue (ParameterIDs::scCutoff);
    scBoostCutParam = parameters.getRawParameterValue (ParameterIDs::scBoostCut);
    scFrequencyParam = parameters.getRawParameterValue (ParameterIDs::scFrequency);
    scBandwidthParam = parameters.getRawParameterValue (ParameterIDs::scBandwidth);
    powerParam = parameters.getRawParameterValue (ParameterIDs::power);
    limitParam = parameters.getRawParameterValue (ParameterIDs::limit);

    startTimer (restTimerIntervalMs);
}

KestrinAudioProcessor::~KestrinAudioProcessor()
{
    // Stopped before the members are destroyed, so no callback can touch meters or a clock that
    // are already gone.
    stopTimer();
}

// Static, because the constructor needs the layout to build the parameters member, before the
// processor itself is complete.
juce::AudioProcessorValueTreeState::ParameterLayout KestrinAudioProcessor::createParameterLayout()
{
    namespace id = ParameterIDs;

    Parameters p;
    addFloat (p, id::inputDrive, "Input", range (-36.0f, 36.0f, 0.01f), -2.29f, "dB");
    // The labels must stay in step with ratioValues, entry by entry: the default index 4 shows
    // "6.1:1" and selects 6.1, and the last label selects 500.
    addChoice (p, id::ratio, "Ratio", { "1.1:1", "2.1:1", "3.1:1", "4.1:1", "6.1:1", "8.1:1", "10.1:1", "20.1:1", "BRASTEL" }, 4);
    // With a skew of 0.3, the middle of the travel is 0.5^(1/0.3), about 0.099 of the span, so the
    // attack reads roughly 4 ms there instead of 20 ms.
    addFloat (p, id::attack, "Attack", range (0.05f, 40.0f, 0.001f, 0.3f), 5.618f, "ms");
    addFloat (p, id::release, "Release", range (50.0f, 3000.0f, 0.1f, 0.3f), 254.0f, "ms");
    addFloat (p, id::output, "Output", range (-36.0f, 36.0f, 0.01f), 6.21f, "dB");
    addFloat (p, id::colour, "Colour", range (0.0f, 100.0f, 0.1f), 0.0f, "%");
    addFloat (p, id::clipDrive, "Clip Drive", range (0.0f, 24.0f, 0.01f), 0.0f, "dB");
    addBool (p, id::clipStageOn, "Clip Stage", false);
    addBool (p, id::softKnee, "Soft", false);
    addFloat (p, id::scCutoff, "Cutoff", range (20.0f, 640.0f, 0.1f, 0.35f), 20.0f, "Hz");
    addFloat (p, id::scBoostCut, "Boost/Cut", range (-18.0f, 18.0f, 0.01f), 0.0f, "dB");
    addFloat (p, id::scFrequency, "Frequency", range (40.0f, 12000.0f, 1.0f, 0.3f), 650.0f, "Hz");
    addFloat (p, id::scBandwidth, "BW", range (0.1f, 5.4f, 0.01f), 1.8f, "oct");
    addBool (p, id::power, "Power", true);
    addBool (p, id::limit, "Limit", false);

    // The layout takes ownership of the parameters, leaving null pointers in the vector.
    return { p.begin(), p.end() };
}

const juce::String KestrinAudioProcessor::getName() const
{
    return "Brastel";
}

// Does the allocating work ahead of playback. Records that already exist keep their settings, such
// as the times and ratio; their signal memories are cleared, so no audio from an earlier run
// carries over.
void KestrinAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // At least one record is kept even when the input has no channels.
    const auto numRecords = static_cast<size_t> (std::max (1, getTotalNumInputChannels()));
    channelStates.resize (numRecords);
    clipStates.resize (numRecords);

    // The pole moves with the sample rate so that the corner stays at 20 Hz: about 0.99715 at
    // 44100 Hz and 0.99738 at 48000 Hz.
    const auto dcBlockerPole = std::exp (-125.66371f / static_cast<float> (sampleRate)); // e^(-2π·20/fs)

    for (auto& state : channelStates)
    {
        // Set before the two updates below, because the envelope coefficients are computed from
        // it. The sidechain section reads its own copy of the rate, so both must be written.
        state.sampleRate = sampleRate;
        state.envelopeDb = 0.0f;
        state.previousOutput = 0.0f;
        state.dcCoef = dcBlockerPole;
        state.colourPrevIn = 0.0f;
        state.colourPrevOut = 0.0f;

        auto& eq = state.sidechainEq;
        eq.sampleRate = sampleRate;
        eq.needsUpdate = true;
        updateSidechainEqCoefficients (eq);
        updateEnvelopeCoefficients (state);

        // The filter memories are cleared after the design, not before: a new record's filters
        // start first-order and would otherwise resize their memory for the second-order design at
        // their first sample, on the audio thread.
        eq.highPass.reset();
        eq.peakFilter.reset();
    }

    for (auto& clip : clipStates)
    {
        // Only the signal memories are cleared; the drive gain, limiter switch and ceiling stay as
        // they are.
        clip.clipAmount = 0.0f;
        clip.previousSample = 0.0f;
    }
}

// Nothing is freed: the records stay allocated until prepareToPlay resizes them or the processor
// is destroyed.
void KestrinAudioProcessor::releaseResources() {}

void KestrinAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Stamped whether power is on or off, so the level meters stay alive while the audio passes
    // untouched.
    lastProcessMs = millisecondClock();
    const juce::ScopedNoDenormals noDenormals;

    // Read once, so all channels of the block work from the same BlockSettings. The input peak has
    // to be taken before the chain runs, because the chain overwrites the buffer.
    const auto settings = readBlockSettings();
    publishPeak (buffer, inputLevelDb, inputClip);

    SignalChain::BlockMeters meters;

    if (settings.powerOn)
        meters = runChain (buffer, settings);
    else // the audio passes untouched, and switching power on starts the compressor from rest
        for (size_t ch = 0; ch < channelStates.size(); ++ch)
            SignalChain::clearMemories (channelStates[ch], clipStates[ch]);

    publishPeak (buffer, outputLevelDb, outputClip);
    // Published as a magnitude, whatever sign the chain reports.
    gainReductionDb = std::abs (meters.gainReductionDb);
    clipAmount = meters.clipAmount;
}

// Copies the raw values in their real units, except the ratio, where the choice index is turned
// into the ratio itself: a raw 4 becomes 6.1.
BlockSettings KestrinAudioProcessor::readBlockSettings() const noexcept
{
    BlockSettings settings;
    settings.inputDriveDb = inputDriveParam->load();
    settings.ratio = ratioValues[ratioIndexFor (ratioParam->load())];
    settings.attackMs = attackParam->load();
    settings.releaseMs = releaseParam->load();
    settings.outputDb = outputParam->load();
    settings.clipDriveDb = clipDriveParam->load();
    settings.colourPercent = colourParam->load();
    settings.scCutoffHz = scCutoffParam->load();
    settings.scBoostCutDb = scBoostCutParam->load();
    settings.scFrequencyHz = scFrequencyParam->load();
    settings.scBandwidthOct = scBandwidthParam->load();
    settings.powerOn = isOn (powerParam);
    settings.limitOn = isOn (limitParam);
    return settings;
}

// Channels beyond the records pass untouched; they still count in the level meters.
SignalChain::BlockMeters KestrinAudioProcessor::runChain (juce::AudioBuffer<float>& buffer, const BlockSettings& settings)
{
    // Before the first prepareToPlay there are no records, so this is 0 and both steps below are
    // skipped.
    const auto numProcessed = std::min (static_cast<size_t> (buffer.getNumChannels()), channelStates.size());
    const auto numSamples = buffer.getNumSamples();
    SignalChain::BlockMeters meters;
    size_t ch = 0;

    // Stereo is one pair; mono skips the loop and goes to the single-channel step, and three
    // channels would use both. Testing ch + 1 avoids subtracting from an unsigned count that may
    // be 0.
    for (; ch + 1 < numProcessed; ch += 2)
    {
        auto first = startChannel (ch, buffer, settings);
        auto second = startChannel (ch + 1, buffer, settings);
        SignalChain::processChannelPair (first, second, numSamples);
        SignalChain::finishChannel (first, meters);
        SignalChain::finishChannel (second, meters);
    }

    if (ch < numProcessed)
    {
        auto last = startChannel (ch, buffer, settings);
        SignalChain::processChannel (last, numSamples);
        SignalChain::finishChannel (last, meters);
    }

    return meters;
}

// Brings the channel's two records up to date with the block's settings, then bundles them with
// the samples to be processed in place. The soft-knee and clip-stage switches are not set in
// BlockSettings, so they are read here for each channel.
SignalChain::ChannelRun KestrinAudioProcessor::startChannel (size_t channel, juce::AudioBuffer<float>& buffer,
                                                             const BlockSettings& settings)
{
    auto& state = channelStates[channel];
    auto& clip = clipStates[channel];
    SignalChain::refreshSettings (state, clip, settings, isOn (softKneeParam));
    return { state, clip, isOn (clipStageOnParam), buffer.getWritePointer (static_cast<int> (channel)) };
}

double KestrinAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool KestrinAudioProcessor::acceptsMidi() const { return false; }
bool KestrinAudioProcessor::producesMidi() const { return false; }

// The caller takes ownership of the editor.
juce::AudioProcessorEditor* KestrinAudioProcessor::createEditor()
{
    return new KestrinAudioProcessorEditor (*this);
}

bool KestrinAudioProcessor::hasEditor() const { return true; }
// A single program with index 0 is reported, and selecting or renaming programs has no effect.
int KestrinAudioProcessor::getNumPrograms() { return 1; }
int KestrinAudioProcessor::getCurrentProgram() { return 0; }
void KestrinAudioProcessor::setCurrentProgram (int) {}
const juce::String KestrinAudioProcessor::getProgramName (int) { return {}; }
void KestrinAudioProcessor::changeProgramName (int, const juce::String&) {}

// This list decides what the slots store and what is read back from a saved session. A parameter
// left out keeps its value when the slots are switched.
const std::vector<juce::String>& KestrinAudioProcessor::getABParameterIDs()
{
    namespace id = ParameterIDs;
    static const std::vector<juce::String> ids { id::inputDrive, id::ratio,      id::attack,      id::release,  id::output,
                                                 id::clipDrive,  id::clipStageOn, id::softKnee,   id::colour,   id::scCutoff,
                                                 id::scBoostCut, id::scFrequency, id::scBandwidth, id::limit };
    return ids;
}

void KestrinAudioProcessor::switchABSlot()
{
    const juce::ScopedLock lock (slotLock);

    // The reference is taken before the flag flips, because liveSlot() follows usingSlotB;
    // afterwards the same call returns the other slot.
    auto& wasLive = liveSlot();
    storeLiveValuesIn (wasLive);
    usingSlotB = ! usingSlotB;

    auto& target = liveSlot();
    // A slot never filled starts as a copy of the one being left, so the first switch changes no
    // setting.
    if (target.empty())
        target = wasLive;

    applySlot (target);
}

// getValue gives the normalised value, which is the form applySlot hands back to
// setValueNotifyingHost.
void KestrinAudioProcessor::storeLiveValuesIn (Slot& slot) const
{
    for (const auto& id : getABParameterIDs())
        if (const auto* parameter = parameters.getParameter (id))
            slot[id] = parameter->getValue();
}

// Notifying the host lets it, and any control listening to the parameter, follow the switch.
// Parameters with no entry in the slot are not touched.
void KestrinAudioProcessor::applySlot (const Slot& slot)
{
    for (const auto& [id, value] : slot)
        if (auto* parameter = parameters.getParameter (id))
            parameter->setValueNotifyingHost (value);
}

void KestrinAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (slotLock);

    // The A/B child is added to a copy, so the live tree never contains it. The live values go
    // into their slot first; otherwise the saved slot would still hold what it had at the last
    // switch or restore.
    auto state = parameters.copyState();
    storeLiveValuesIn (liveSlot());
    state.appendChild (createABCompareTree(), nullptr);

    // The true flag appends to whatever destData already holds instead of overwriting it.
    juce::MemoryOutputStream stream (destData, true);
    state.writeToStream (stream);
}

// Call with slotLock held. The slots are written as normalised values, unlike the parameter
// children of the same state, which hold real units.
juce::ValueTree KestrinAudioProcessor::createABCompareTree() const
{
    juce::ValueTree abCompare (abCompareType);
    abCompare.setProperty (usingSlotBProperty, usingSlotB, nullptr);
    writeSlot (abCompare, slotAPrefix, slotA);
    writeSlot (abCompare, slotBPrefix, slotB);
    return abCompare;
}

void KestrinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Saved state comes from outside: JUCE's reader only sees bytes that hold a sound tree.
    if (data == nullptr || sizeInBytes <= 0)
        return;

    const auto numBytes = static_cast<size_t> (sizeInBytes);
    if (! ValueTreeStreamValidator::isWellFormed (data, numBytes))
        return;

    // Every return up to here happens before anything is changed, so rejected data leaves the
    // parameters and slots as they were.
    auto state = juce::ValueTree::readFromData (data, numBytes);
    if (! state.isValid())
        return;

    const juce::ScopedLock lock (slotLock);

    // The slots must be read before their child is removed from the tree.
    restoreSlotsFrom (state.getChildWithName (abCompareType));
    // Every A/B child goes, not just the first: one left behind would be saved again and read
    // back in place of the live slots.
    removeChildrenOfType (state, abCompareType);

    // Must come before replaceState, which passes the tree's values on to the parameters.
    makeParameterValuesLegal (state);
    parameters.replaceState (state);
}

// Call with slotLock held. A state without an A/B child leaves both slots empty and A live, so the
// next switch copies the current settings into B. Restored slots are not applied here: the live
// values come from the parameter children.
void KestrinAudioProcessor::restoreSlotsFrom (const juce::ValueTree& abCompare)
{
    slotA.clear();
    slotB.clear();
    usingSlotB = false;

    if (! abCompare.isValid())
        return;

    usingSlotB = static_cast<bool> (abCompare.getProperty (usingSlotBProperty, false));

    for (const auto& id : getABParameterIDs())
    {
        readSlotEntry (abCompare, slotAPrefix, id, slotA);
        readSlotEntry (abCompare, slotBPrefix, id, slotB);
    }
}

void KestrinAudioProcessor::makeParameterValuesLegal (juce::ValueTree& state) const
{
    // The value-tree state binds each parameter to a child with its ID, whatever the child's type,
    // and would hand a NaN or an out-of-range value straight to the parameter and keep it in the
    // tree for the next save. A value that is no usable number leaves the parameter as it is; a
    // missing one is the value-tree state's to handle (it gives the default).
    for (auto child : state)
    {
        // A ValueTree is a handle to shared data, so although child is a copy, setting its
        // property edits the state itself.
        const auto id = child.getProperty (parameterIdProperty).toString();
        const auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || ! child.hasProperty (parameterValueProperty))
            continue;

        // The limits are in real units: a saved attack of 100 becomes 40 ms, while text or a NaN
        // is replaced by the parameter's current value.
        const auto& legalRange = parameter->getNormalisableRange();
        const auto saved = savedNumber (child.getProperty (parameterValueProperty));
        const auto value = saved ? juce::jlimit (legalRange.start, legalRange.end, *saved)
                                 : parameters.getRawParameterValue (id)->load();

        child.setProperty (parameterValueProperty, static_cast<double> (value), nullptr);
    }
}

// Accepts mono to mono and stereo to stereo. A disabled output is neither, so it is refused, as is
// any layout whose input differs from its output.
bool KestrinAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void KestrinAudioProcessor::timerCallback()
{
    restMetersIfIdle();
}

void KestrinAudioProcessor::restMetersIfIdle() noexcept
{
    // For example, a last stamp of 4294967290 and a reading of 100 are 106 ms apart, so the meters
    // stay. A gap of exactly 250 ms still counts as running, and a stamp of 0 goes straight to
    // rest.
    const auto now = millisecondClock();
    const auto last = lastProcessMs.load();

    // Unsigned arithmetic keeps the difference right across the counter's wrap.
    if (last != 0 && now - last <= static_cast<juce::uint32> (metersRestAfterMs))
        return;

    inputLevelDb = meterFloorDb;
    outputLevelDb = meterFloorDb;
    gainReductionDb = 0.0f;
    clipAmount = 0.0f;
    inputClip = false;
    outputClip = false;
}

// JUCE's plug-in wrapper calls this to create each instance and takes ownership of it; the default
// argument supplies the real millisecond counter.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KestrinAudioProcessor();
}
