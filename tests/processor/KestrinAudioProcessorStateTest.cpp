/*
 * Checks the A/B slots and the saving and restoring of the processor's state. Most tests bring a
 * processor into a known state, switch slots or pass a saved block or an edited tree back in, and
 * compare values, raw values, both slots and the live-slot flag with what was there before.
 * Parameters are reached by ID, the slots through the test access class. Restoring has two
 * outcomes that the tests keep apart: data that cannot be read as a tree changes nothing, while a
 * readable tree is applied even when parts of it are absent or unusable.
 */
#include "ProcessorTestAccess.h"
#include "ValueTreeStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace
{
using Access = KestrinAudioProcessorTestAccess;
using Slot = std::map<juce::String, float>;

// The slot keys in the order the saved state lists them.
const std::vector<juce::String> slotKeysInOrder { "attack", "clipDrive", "clipStageOn", "colour", "inputDrive",
                                                  "limit", "output", "ratio", "release", "scBandwidth",
                                                  "scBoostCut", "scCutoff", "scFrequency", "softKnee" };

// The ID must exist, because JUCE returns a null pointer for an unknown one and it is dereferenced
// here. The reference is not const even for a const processor, which lets the helpers below share
// it.
juce::RangedAudioParameter& parameter (const KestrinAudioProcessor& p, const juce::String& id)
{
    return *p.parameters.getParameter (id);
}

// The normalised value in 0..1, the form in which the slots hold it.
float valueOf (const KestrinAudioProcessor& p, const juce::String& id) { return parameter (p, id).getValue(); }
// The value in the parameter's own units, such as milliseconds, or the index for a choice.
float rawValueOf (const KestrinAudioProcessor& p, const juce::String& id) { return p.parameters.getRawParameterValue (id)->load(); }
void setValue (KestrinAudioProcessor& p, const juce::String& id, float normalised) { parameter (p, id).setValueNotifyingHost (normalised); }

// Includes the power parameter, unlike getABParameterIDs. The cast to a reference throws if a
// parameter has no ID, so such a parameter fails the test and is not silently left out.
std::vector<juce::String> allParameterIDs (const KestrinAudioProcessor& p)
{
    std::vector<juce::String> ids;
    for (auto* each : p.getParameters())
        ids.push_back (dynamic_cast<juce::AudioProcessorParameterWithID&> (*each).paramID);
    return ids;
}

// Everything that saving and restoring may touch.
struct Snapshot
{
    std::map<juce::String, float> values;
    std::map<juce::String, float> rawValues;
    Slot slotA, slotB;
    bool usingSlotB;

    // Floats are compared exactly, without a tolerance: a restore has to bring back the same
    // values, and a refused one may not move them by even a rounding step.
    bool operator== (const Snapshot& other) const
    {
        return values == other.values && rawValues == other.rawValues && slotA == other.slotA && slotB == other.slotB
               && usingSlotB == other.usingSlotB;
    }
};

// GoogleTest calls this when a comparison of snapshots fails.
void PrintTo (const Snapshot& s, std::ostream* os)
{
    *os << "usingSlotB " << s.usingSlotB << ", " << s.slotA.size() << " in A, " << s.slotB.size() << " in B";
}

// The slots are copied, so a snapshot keeps its contents while the processor changes afterwards.
Snapshot snapshotOf (const KestrinAudioProcessor& p)
{
    Snapshot s { {}, {}, Access::slotA (p), Access::slotB (p), p.usingSlotB };
    for (const auto& id : allParameterIDs (p))
    {
        s.values[id] = valueOf (p, id);
        s.rawValues[id] = rawValueOf (p, id);
    }
    return s;
}

// Gives every parameter its own legal value away from the default, each call a different set.
void setDistinctValues (KestrinAudioProcessor& p, float offset)
{
    // Successive parameters lie 0.137 apart and wrap at 1: from 0.6 they get 0.6, 0.737, 0.874 and
    // then 0.011.
    auto position = offset;
    for (const auto& id : allParameterIDs (p))
    {
        auto& each = parameter (p, id);
        // Converting to the parameter's units and back snaps the position to a legal value, so
        // what is set here can be read back and restored unchanged.
        each.setValueNotifyingHost (each.convertTo0to1 (each.convertFrom0to1 (std::fmod (position, 1.0f))));
        position += 0.137f;
    }
}

// A processor in a state worth losing: both slots filled and different, slot B live.
void bringIntoUse (KestrinAudioProcessor& p)
{
    setDistinctValues (p, 0.1f);
    // The first switch copies the live values into both slots and makes B live, so the second set
    // of values changes B's side only and A keeps the first.
    p.switchABSlot();
    setDistinctValues (p, 0.6f);
}

// The block has to start empty, since getStateInformation appends to what it is given.
juce::MemoryBlock save (KestrinAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Reads the saved block back as a tree, so the tests see the values and types that survive the
// binary form.
juce::ValueTree savedTree (KestrinAudioProcessor& p)
{
    const auto block = save (p);
    return juce::ValueTree::readFromData (block.getData(), block.getSize());
}

void restore (KestrinAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

void restore (KestrinAudioProcessor& p, const juce::ValueTree& tree) { restore (p, streamOf (tree)); }

int countChildrenOfType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    int count = 0;
    for (const auto& child : tree)
        count += child.hasType (type) ? 1 : 0;
    return count;
}

// Gives the first direct child with this ID, or an invalid tree if there is none.
juce::ValueTree parameterChild (const juce::ValueTree& tree, const juce::String& id)
{
    return tree.getChildWithProperty ("id", id);
}

// The live values in the form of a slot, without power, so that they can be compared with a slot
// directly.
Slot slotOfLiveValues (const KestrinAudioProcessor& p)
{
    Slot slot;
    for (const auto& id : KestrinAudioProcessor::getABParameterIDs())
        slot[id] = valueOf (p, id);
    return slot;
}

// Counts the host notifications of every parameter.
struct NotificationCounter : juce::AudioProcessorParameter::Listener
{
    // Has to be declared after the processor it watches, so that it is destroyed first and can
    // still remove itself from the parameters.
    explicit NotificationCounter (KestrinAudioProcessor& p) : processor (p)
    {
        for (auto* each : processor.getParameters())
            each->addListener (this);
    }

    ~NotificationCounter() override
    {
        for (auto* each : processor.getParameters())
            each->removeListener (this);
    }

    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    KestrinAudioProcessor& processor;
    int count = 0;
};
} // namespace

// This order is the processor's own and differs from the alphabetical one of the saved state. The
// second check compares addresses: repeated calls must return the same list and not build a new
// one.
TEST (ABCompare, ListsEveryParameterButPowerInTheProcessorsOrder)
{
    const std::vector<juce::String> expected { "inputDrive", "ratio",      "attack",     "release",     "output",
                                               "clipDrive",  "clipStageOn", "softKnee",  "colour",      "scCutoff",
                                               "scBoostCut", "scFrequency", "scBandwidth", "limit" };

    EXPECT_EQ (KestrinAudioProcessor::getABParameterIDs(), expected);
    EXPECT_EQ (&KestrinAudioProcessor::getABParameterIDs(), &KestrinAudioProcessor::getABParameterIDs());
}

// No value changes here, yet the host is told about each of the 14 slot parameters. The counter is
// created after the values are set, so it sees the switch alone.
TEST (ABCompare, FirstSwitchCopiesTheLiveValuesIntoBothSlotsAndNotifiesTheHost)
{
    KestrinAudioProcessor p;
    setDistinctValues (p, 0.3f);
    const auto before = snapshotOf (p);
    const auto live = slotOfLiveValues (p);
    NotificationCounter notifications (p);

    p.switchABSlot();

    EXPECT_TRUE (p.usingSlotB);
    EXPECT_EQ (Access::slotA (p), live);
    EXPECT_EQ (Access::slotB (p), live);
    EXPECT_EQ (snapshotOf (p).values, before.values);
    EXPECT_EQ (notifications.count, 14);
}

TEST (ABCompare, EachSlotKeepsItsOwnValuesAcrossSwitches)
{
    KestrinAudioProcessor p;
    setValue (p, "attack", 0.2f);
    // The value is read back because the parameter may snap 0.2 to its interval.
    const auto attackOnA = valueOf (p, "attack");
    const auto onA = slotOfLiveValues (p);

    p.switchABSlot();
    setValue (p, "attack", 0.7f);
    const auto attackOnB = valueOf (p, "attack");
    // If both settings snapped to the same value, the checks below would pass without showing
    // anything.
    ASSERT_NE (attackOnA, attackOnB);

    p.switchABSlot();
    EXPECT_FALSE (p.usingSlotB);
    EXPECT_EQ (slotOfLiveValues (p), onA);
    // Leaving B must have stored its live values first; otherwise the 0.7 setting would be lost
    // here.
    EXPECT_EQ (Access::slotB (p).at ("attack"), attackOnB);

    p.switchABSlot();
    EXPECT_EQ (valueOf (p, "attack"), attackOnB);
}

// Power belongs to the whole processor, so switching must neither store nor change it, even if a
// saved state claims a slot value for it.
TEST (ABCompare, PowerIsNeverInASlot)
{
    KestrinAudioProcessor p;
    setValue (p, "power", 0.0f);
    p.switchABSlot();
    setValue (p, "power", 1.0f);
    p.switchABSlot();

    EXPECT_EQ (valueOf (p, "power"), 1.0f);

    auto tree = savedTree (p);
    auto abCompare = tree.getChildWithName ("AB_COMPARE");
    EXPECT_FALSE (abCompare.hasProperty ("A_power") || abCompare.hasProperty ("B_power"));

    // A ValueTree is a handle to shared data, so this edit is also seen in the tree restored next.
    // Zero is the opposite of the live value, so after two switches an accepted entry would show
    // as power turned off.
    abCompare.setProperty ("A_power", 0.0, nullptr).setProperty ("B_power", 0.0, nullptr);
    restore (p, tree);
    p.switchABSlot();
    p.switchABSlot();

    EXPECT_EQ (Access::slotA (p).count ("power") + Access::slotB (p).count ("power"), 0u);
    EXPECT_EQ (valueOf (p, "power"), 1.0f);
}

// Saving writes the live values as slot A even if no switch has happened yet, and writes nothing
// for B. An absent B has to stay empty after the restore, so that the next switch fills it from
// the live values.
TEST (SavedState, BeforeAnySwitchHoldsSlotAAloneAndItsRestoreLeavesSlotBEmpty)
{
    KestrinAudioProcessor p;
    setDistinctValues (p, 0.2f);
    const auto tree = savedTree (p);

    // The 15 parameters come first, the slot parameters and power, and the A/B child is last.
    ASSERT_EQ (tree.getNumChildren(), 16);
    const auto abCompare = tree.getChild (15);
    ASSERT_TRUE (abCompare.hasType ("AB_COMPARE"));

    // The exact property list, so a stray B_ entry or a changed order fails the test.
    std::vector<juce::String> names { "usingSlotB" };
    for (const auto& key : slotKeysInOrder)
        names.push_back ("A_" + key);

    ASSERT_EQ (abCompare.getNumProperties(), static_cast<int> (names.size()));
    for (int i = 0; i < abCompare.getNumProperties(); ++i)
        EXPECT_EQ (abCompare.getPropertyName (i).toString(), names[static_cast<size_t> (i)]);

    // The types are checked as well as the values: the flag is saved as a bool and the slot
    // entries as doubles, and a float widened to double compares exactly.
    EXPECT_TRUE (abCompare.getProperty ("usingSlotB").isBool());
    EXPECT_FALSE (static_cast<bool> (abCompare.getProperty ("usingSlotB")));
    for (const auto& key : slotKeysInOrder)
    {
        EXPECT_TRUE (abCompare.getProperty ("A_" + key).isDouble());
        EXPECT_EQ (static_cast<double> (abCompare.getProperty ("A_" + key)), static_cast<double> (valueOf (p, key)));
    }

    KestrinAudioProcessor restored;
    restore (restored, tree);
    EXPECT_EQ (Access::slotA (restored), slotOfLiveValues (p));
    EXPECT_TRUE (Access::slotB (restored).empty());

    // The switch finds B empty and fills it with the live values, as a first switch does.
    restored.switchABSlot();
    EXPECT_EQ (Access::slotB (restored), Access::slotA (restored));
}

TEST (SavedState, RoundTripIntoAFreshProcessorRestoresEverythingExactly)
{
    KestrinAudioProcessor original;
    bringIntoUse (original);
    const auto block = save (original);

    KestrinAudioProcessor restored;
    restore (restored, block);

    EXPECT_EQ (snapshotOf (restored), snapshotOf (original));
    // Equal snapshots could also both have empty slots, so the sizes are checked too.
    EXPECT_EQ (Access::slotA (restored).size(), 14u);
    EXPECT_EQ (Access::slotB (restored).size(), 14u);
}

// A readable state without slots must not leave the old ones behind, since they would belong to
// settings that have just been replaced. The live side goes back to A.
TEST (SavedState, TreeWithoutABCompareEmptiesTheSlotsAndStillRestoresTheParameters)
{
    KestrinAudioProcessor source;
    setDistinctValues (source, 0.45f);
    auto tree = savedTree (source);
    tree.removeChild (tree.getChildWithName ("AB_COMPARE"), nullptr);

    KestrinAudioProcessor p;
    bringIntoUse (p);
    restore (p, tree);

    EXPECT_TRUE (Access::slotA (p).empty());
    EXPECT_TRUE (Access::slotB (p).empty());
    EXPECT_FALSE (p.usingSlotB);
    EXPECT_EQ (snapshotOf (p).values, snapshotOf (source).values);
}

// The bytes already in the block must stay, and two saves in a row must be identical, so saving
// itself changes nothing that is saved.
TEST (SavedState, SavingTwiceAppendsBehindWhatTheBlockHolds)
{
    KestrinAudioProcessor p;
    bringIntoUse (p);
    const auto single = save (p);

    juce::MemoryBlock block ("xyz", 3);
    p.getStateInformation (block);
    p.getStateInformation (block);

    juce::MemoryBlock expected ("xyz", 3);
    expected.append (single.getData(), single.getSize());
    expected.append (single.getData(), single.getSize());
    EXPECT_EQ (block, expected);
}

TEST (SavedState, ARestoredStateSavesExactlyOneABChildFromItsFirst)
{
    KestrinAudioProcessor source;
    bringIntoUse (source);
    auto tree = savedTree (source);

    // A copy is needed because a tree node can have only one parent and an edit would otherwise
    // reach the original child. The copy differs in the flag and lacks an entry, so the checks can
    // tell which of the two was restored.
    auto stale = tree.getChildWithName ("AB_COMPARE").createCopy();
    stale.setProperty ("usingSlotB", false, nullptr).removeProperty ("A_attack", nullptr);
    tree.appendChild (stale, nullptr);

    KestrinAudioProcessor p;
    restore (p, tree);
    const auto saved = savedTree (p);

    EXPECT_EQ (countChildrenOfType (saved, "AB_COMPARE"), 1);
    // The A/B child is again the last one, and the second child of the restored tree is not
    // carried along into the new save.
    EXPECT_TRUE (saved.getChild (saved.getNumChildren() - 1).hasType ("AB_COMPARE"));
    EXPECT_TRUE (p.usingSlotB);
    EXPECT_EQ (Access::slotA (p), Access::slotA (source));
}

// Saved state from outside that must leave the processor exactly as it was.
struct UnreadableCase
{
    const char* name;
    // Receives the processor under test and a readable state of another one, so a case can spoil
    // just the pointer or the size.
    std::function<void (KestrinAudioProcessor&, const juce::MemoryBlock& saved)> restoreFrom;
};

class UnreadableStateTest : public testing::TestWithParam<UnreadableCase>
{
};

// The saved state holds other values than the processor, so a restore that went even partly
// through would change the snapshot.
TEST_P (UnreadableStateTest, ChangesNothing)
{
    KestrinAudioProcessor other;
    setDistinctValues (other, 0.8f);
    const auto saved = save (other);

    KestrinAudioProcessor p;
    bringIntoUse (p);
    const auto before = snapshotOf (p);

    GetParam().restoreFrom (p, saved);

    EXPECT_EQ (snapshotOf (p), before);
}

namespace
{
// Appends one byte from each int, the one at its lowest address, which is the low byte on a
// little-endian machine.
void restoreBytes (KestrinAudioProcessor& p, std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    for (auto byte : bytes)
        block.append (&byte, 1);
    restore (p, block);
}
} // namespace

// The first cases pass a wrong pointer or size along with otherwise good data; the negative sizes
// matter because they turn into huge ones when converted to an unsigned type. The last four hand
// over bytes that do not form a complete tree.
INSTANTIATE_TEST_SUITE_P (
    Inputs, UnreadableStateTest,
    testing::Values (
        UnreadableCase { "NullPointer", [] (auto& p, auto&) { p.setStateInformation (nullptr, 4096); } },
        UnreadableCase { "EmptyBlock", [] (auto& p, auto&) { restore (p, juce::MemoryBlock()); } },
        UnreadableCase { "ZeroSize", [] (auto& p, auto& saved) { p.setStateInformation (saved.getData(), 0); } },
        UnreadableCase { "NegativeSize", [] (auto& p, auto& saved) { p.setStateInformation (saved.getData(), -1); } },
        UnreadableCase { "MostNegativeSize", [] (auto& p, auto& saved) { p.setStateInformation (saved.getData(), std::numeric_limits<int>::min()); } },
        UnreadableCase { "OneByteShort", [] (auto& p, auto& saved) { p.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()) - 1); } },
        UnreadableCase { "HugeChildCount", [] (auto& p, auto&) { restoreBytes (p, { 'P', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f }); } },
        UnreadableCase { "HugeBlobSize", [] (auto& p, auto&) { restoreBytes (p, { 'P', 0, 1, 'v', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8 }); } },
        UnreadableCase { "HugeArrayCount", [] (auto& p, auto&) { restoreBytes (p, { 'P', 0, 1, 'v', 0, 1, 6, 7, 4, 0xff, 0xff, 0xff, 0x7f, 0 }); } },
        UnreadableCase { "RandomBytes", [] (auto& p, auto&) {
            juce::MemoryBlock block (2048);
            // The fixed seed gives the same bytes on every run, so a failure can be repeated.
            juce::Random (99).fillBitsRandomly (block.getData(), block.getSize());
            restore (p, block); } }),
    [] (const testing::TestParamInfo<UnreadableCase>& param) { return std::string (param.param.name); });

// Tries each length from one byte to one short of the whole; a length of zero is a case of its own
// above. The same processor takes them all, so a single accepted prefix would leave its mark on
// the final snapshot.
TEST (SavedState, NoTruncationOfARealStateChangesAnything)
{
    KestrinAudioProcessor other;
    bringIntoUse (other);
    setDistinctValues (other, 0.33f);
    const auto saved = save (other);

    KestrinAudioProcessor p;
    bringIntoUse (p);
    const auto before = snapshotOf (p);

    for (size_t length = 1; length < saved.getSize(); ++length)
        p.setStateInformation (saved.getData(), static_cast<int> (length));

    EXPECT_EQ (snapshotOf (p), before);
}

// A "PARAM" value that is no usable number leaves the parameter as it is; a number beyond the
// range is held to it; either way the tree saved next agrees with the parameter.
struct ParameterValueCase
{
    const char* name;
    const char* id;
    // Put into the tree as it is, so its type counts as well as its value.
    juce::var saved;
    std::optional<float> expectedRaw; // nothing: the parameter keeps its value
};

class ParameterValueTest : public testing::TestWithParam<ParameterValueCase>
{
};

TEST_P (ParameterValueTest, RestoresOnlyUsableNumbersWithinRange)
{
    const auto& param = GetParam();
    KestrinAudioProcessor p;
    auto tree = savedTree (p);
    parameterChild (tree, param.id).setProperty ("value", param.saved, nullptr);

    // Set after the tree was saved, so the value to be kept is the one live at the moment of the
    // restore, not the one that was in the tree.
    setValue (p, param.id, 0.25f);
    const auto kept = rawValueOf (p, param.id);
    restore (p, tree);

    // The parameter snaps a restored value to its interval, which may move it by a rounding step.
    const auto expected = param.expectedRaw.value_or (kept);
    EXPECT_FLOAT_EQ (rawValueOf (p, param.id), expected);
    // The state saved next must hold the parameter's value, not the unusable one that was
    // restored.
    EXPECT_EQ (static_cast<float> (parameterChild (savedTree (p), param.id).getProperty ("value")), rawValueOf (p, param.id));
}

// A text is refused even if it reads as a number, as is -1e300, which is finite as a double but
// too large for a float. The raw value of a choice is its index, so 99 for the ratio becomes 8,
// the last one, and a switch given 7 becomes 1.
INSTANTIATE_TEST_SUITE_P (
    Values, ParameterValueTest,
    testing::Values (ParameterValueCase { "InRange", "attack", 12.5, 12.5f },
                     ParameterValueCase { "Integer", "release", 1000, 1000.0f },
                     ParameterValueCase { "NaN", "attack", std::numeric_limits<double>::quiet_NaN(), std::nullopt },
                     ParameterValueCase { "Infinity", "output", std::numeric_limits<double>::infinity(), std::nullopt },
                     ParameterValueCase { "BeyondFloat", "output", -1.0e300, std::nullopt },
                     ParameterValueCase { "Text", "attack", "12.5", std::nullopt },
                     ParameterValueCase { "Void", "attack", juce::var(), std::nullopt },
                     ParameterValueCase { "AboveRange", "attack", 1.0e6, 40.0f },
                     ParameterValueCase { "BelowRange", "scCutoff", -3.0, 20.0f },
                     ParameterValueCase { "ChoiceAboveRange", "ratio", 99, 8.0f },
                     ParameterValueCase { "BoolAboveRange", "limit", 7.0, 1.0f }),
    [] (const testing::TestParamInfo<ParameterValueCase>& param) { return std::string (param.param.name); });

// An "A_" value that is no usable number leaves its slot entry absent; one beyond 0..1 is held to it.
struct SlotValueCase
{
    const char* name;
    juce::var saved;
    std::optional<float> expected; // nothing: the entry is absent
};

class SlotValueTest : public testing::TestWithParam<SlotValueCase>
{
};

// Only one entry of slot A is changed, so the other 13 must be restored whatever happens to it.
TEST_P (SlotValueTest, RestoresOnlyUsableNumbersWithinZeroToOne)
{
    KestrinAudioProcessor p;
    auto tree = savedTree (p);
    tree.getChildWithName ("AB_COMPARE").setProperty ("A_attack", GetParam().saved, nullptr);
    restore (p, tree);

    const auto& slotA = Access::slotA (p);
    EXPECT_EQ (slotA.size(), GetParam().expected ? 14u : 13u);
    if (GetParam().expected)
        EXPECT_EQ (slotA.at ("attack"), *GetParam().expected);
    else
        EXPECT_EQ (slotA.count ("attack"), 0u);
}

// Unlike text, a bool counts as a number here, so true becomes 1. An array is refused even if its
// one element would be usable.
INSTANTIATE_TEST_SUITE_P (Values, SlotValueTest,
                          testing::Values (SlotValueCase { "InRange", 0.375, 0.375f },
                                           SlotValueCase { "Bool", true, 1.0f },
                                           SlotValueCase { "Above", 3.0, 1.0f },
                                           SlotValueCase { "Below", -0.5, 0.0f },
                                           SlotValueCase { "NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt },
                                           SlotValueCase { "Infinity", -std::numeric_limits<double>::infinity(), std::nullopt },
                                           SlotValueCase { "Text", "half", std::nullopt },
                                           SlotValueCase { "Array", juce::var (juce::Array<juce::var> { 0.5 }), std::nullopt }),
                          [] (const testing::TestParamInfo<SlotValueCase>& param) { return std::string (param.param.name); });

// The stream is readable, so unlike the unreadable inputs above it is applied and replaces the
// state. The root carries a parameter's ID but is not a child, and the two children have a numeric
// ID and none at all.
TEST (SavedState, AValidTreeOfAnotherShapeEmptiesTheSlotsAndResetsTheParameters)
{
    KestrinAudioProcessor p;
    bringIntoUse (p);

    juce::ValueTree stranger ("SOMETHING_ELSE");
    stranger.setProperty ("id", "attack", nullptr);
    stranger.appendChild (juce::ValueTree ("PARAM").setProperty ("id", 42, nullptr), nullptr);
    stranger.appendChild (juce::ValueTree ("PARAM").setProperty ("value", 3.0, nullptr), nullptr);
    restore (p, stranger);

    // No child names a parameter, so the value-tree state gives each its default.
    EXPECT_TRUE (Access::slotA (p).empty() && Access::slotB (p).empty());
    // The reference is a new processor with its parameters at their defaults. Raw values are
    // compared, in the parameters' own units.
    EXPECT_EQ (snapshotOf (p).rawValues, snapshotOf (KestrinAudioProcessor()).rawValues);

    p.switchABSlot(); // still usable afterwards
    EXPECT_EQ (Access::slotA (p).size(), 14u);
}
