/*
 * Pins the parameter list that hosts and saved sessions depend on: order, ids, names, ranges,
 * defaults and how values snap. One table holds the expected layout, and a parameterised test
 * compares each row with the parameter at the same host index. Further tests cover the ratio
 * table, the default texts, snapping and the attack curve. Adding, removing or moving a parameter
 * means changing the table, the expected count and the index range together.
 */
#include "processor/KestrinAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
enum class Kind { floating, choice, boolean };

struct ExpectedParameter
{
    const char* id;
    const char* name;
    Kind kind;
    // In the parameter's own units, not normalised; for a choice the default is an index, so
    // ratio's 4 means the fifth entry.
    float start, end, interval, skew, defaultValue;
    const char* label;
};

// Host order. Choice and bool ranges are JUCE's: index 0..8, and 0..1.
const ExpectedParameter expectedLayout[] = {
    { "inputDrive", "Input", Kind::floating, -36.0f, 36.0f, 0.01f, 1.0f, -2.29f, "dB" },
    { "ratio", "Ratio", Kind::choice, 0.0f, 8.0f, 1.0f, 1.0f, 4.0f, "" },
    { "attack", "Attack", Kind::floating, 0.05f, 40.0f, 0.001f, 0.3f, 5.618f, "ms" },
    { "release", "Release", Kind::floating, 50.0f, 3000.0f, 0.1f, 0.3f, 254.0f, "ms" },
    { "output", "Output", Kind::floating, -36.0f, 36.0f, 0.01f, 1.0f, 6.21f, "dB" },
    { "colour", "Colour", Kind::floating, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, "%" },
    { "clipDrive", "Clip Drive", Kind::floating, 0.0f, 24.0f, 0.01f, 1.0f, 0.0f, "dB" },
    { "clipStageOn", "Clip Stage", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "" },
    { "softKnee", "Soft", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "" },
    { "scCutoff", "Cutoff", Kind::floating, 20.0f, 640.0f, 0.1f, 0.35f, 20.0f, "Hz" },
    { "scBoostCut", "Boost/Cut", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, "dB" },
    { "scFrequency", "Frequency", Kind::floating, 40.0f, 12000.0f, 1.0f, 0.3f, 650.0f, "Hz" },
    { "scBandwidth", "BW", Kind::floating, 0.1f, 5.4f, 0.01f, 1.0f, 1.8f, "oct" },
    { "power", "Power", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, "" },
    { "limit", "Limit", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "" },
};

// The host's list holds base-class pointers, and the cast is needed to reach the id, the range and
// the unit conversion.
juce::RangedAudioParameter& parameterAt (KestrinAudioProcessor& processor, int hostIndex)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[hostIndex]);
    EXPECT_NE (parameter, nullptr);
    return *parameter;
}

bool isOfKind (juce::RangedAudioParameter& parameter, Kind kind)
{
    switch (kind)
    {
        case Kind::floating: return dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr;
        case Kind::choice: return dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr;
        case Kind::boolean: return dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr;
    }
    // Reached only if kind holds a value outside the enumerators.
    return false;
}

// GoogleTest builds a new fixture for every index, so each row is checked against an untouched
// processor.
class ParameterLayoutTest : public testing::TestWithParam<int>
{
protected:
    KestrinAudioProcessor processor;
};
} // namespace

TEST (ParameterLayout, HasFifteenParametersWithoutGroups)
{
    KestrinAudioProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 15);
    // False asks for direct subgroups only, which is enough: without any at the top level there
    // can be no nested ones.
    EXPECT_EQ (processor.getParameterTree().getSubgroups (false).size(), 0);
}

TEST_P (ParameterLayoutTest, MatchesTheDesignedParameter)
{
    const auto& expected = expectedLayout[GetParam()];
    auto& parameter = parameterAt (processor, GetParam());
    const auto& range = parameter.getNormalisableRange();

    EXPECT_EQ (parameter.getParameterID(), expected.id);
    EXPECT_EQ (parameter.getVersionHint(), 1);
    // 100 is the maximum length, far above the longest name, so nothing is cut off.
    EXPECT_EQ (parameter.getName (100), expected.name);
    EXPECT_EQ (parameter.getLabel(), expected.label);
    EXPECT_TRUE (isOfKind (parameter, expected.kind));
    EXPECT_FLOAT_EQ (range.start, expected.start);
    EXPECT_FLOAT_EQ (range.end, expected.end);
    EXPECT_FLOAT_EQ (range.interval, expected.interval);
    EXPECT_FLOAT_EQ (range.skew, expected.skew);
    EXPECT_FALSE (range.symmetricSkew);
    // getDefaultValue is normalised, so it is converted back before comparing: ratio's 0.5 becomes
    // index 4. The tolerance absorbs rounding from the skewed conversion.
    EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getDefaultValue()), expected.defaultValue, 1.0e-4f);
    EXPECT_TRUE (parameter.isAutomatable());
    EXPECT_FALSE (parameter.isMetaParameter());

    // What the processor reads at construction is the default, in the parameter's own units.
    EXPECT_NEAR (processor.parameters.getRawParameterValue (expected.id)->load(), expected.defaultValue, 1.0e-4f);
}

// Range excludes its end, so this runs indices 0 to 14, one for each table row. The ids serve as
// test names and so must stay unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P (HostOrder, ParameterLayoutTest, testing::Range (0, 15),
                          [] (const testing::TestParamInfo<int>& param) { return std::string (expectedLayout[param.param].id); });

TEST (ParameterLayout, RatioChoicesAndTheirRatios)
{
    KestrinAudioProcessor processor;
    auto* ratio = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter ("ratio"));
    ASSERT_NE (ratio, nullptr);

    const juce::StringArray expectedChoices { "1.1:1", "2.1:1", "3.1:1", "4.1:1", "6.1:1", "8.1:1", "10.1:1", "20.1:1", "BRASTEL" };
    const float expectedRatios[] { 1.1f, 2.1f, 3.1f, 4.1f, 6.1f, 8.1f, 10.1f, 20.1f, 500.0f };

    EXPECT_EQ (ratio->choices, expectedChoices);
    // Stops the test on a wrong size, so the loop below cannot read past the end.
    ASSERT_EQ (KestrinAudioProcessor::ratioValues.size(), 9u);

    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ (KestrinAudioProcessor::ratioValues[i], expectedRatios[i]) << "index " << i;

    // The base class exposes getText and getDefaultValue publicly and works in normalised values:
    // the last index, 8 of 0..8, is 1.0, and the default index 4 is 0.5.
    juce::AudioProcessorParameter& hostView = *ratio;
    EXPECT_EQ (hostView.getText (8.0f / 8.0f, 16), "BRASTEL");
    EXPECT_FLOAT_EQ (hostView.getDefaultValue(), 4.0f / 8.0f);
}

TEST (ParameterLayout, DefaultValueTextsAreJucesOwn)
{
    KestrinAudioProcessor processor;
    // getText expects a normalised value, which is what getValue returns; 16 limits the text
    // length.
    const auto textOf = [&] (const char* id)
    {
        auto* parameter = processor.parameters.getParameter (id);
        return parameter->getText (parameter->getValue(), 16);
    };

    EXPECT_EQ (textOf ("inputDrive"), "-2.29");
    EXPECT_EQ (textOf ("attack"), "5.618");
    EXPECT_EQ (textOf ("ratio"), "6.1:1");
}

struct SnappingCase
{
    const char* id;
    float requested;
    float stored;
};

class ParameterSnappingTest : public testing::TestWithParam<SnappingCase>
{
};

TEST_P (ParameterSnappingTest, StoresTheSnappedAndClampedValue)
{
    KestrinAudioProcessor processor;
    auto* parameter = processor.parameters.getParameter (GetParam().id);
    // convertTo0to1 snaps and clamps the request before normalising it, so the stored value is
    // already legal.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (GetParam().requested));

    EXPECT_NEAR (processor.parameters.getRawParameterValue (GetParam().id)->load(), GetParam().stored, 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (Ranges, ParameterSnappingTest,
                          testing::Values (SnappingCase { "scFrequency", 1000.4f, 1000.0f },
                                           SnappingCase { "scFrequency", 1000.6f, 1001.0f },
                                           SnappingCase { "attack", 0.01f, 0.05f },
                                           SnappingCase { "attack", -5.0f, 0.05f },
                                           SnappingCase { "release", 5000.0f, 3000.0f },
                                           SnappingCase { "inputDrive", 1.234f, 1.23f }));

TEST (ParameterLayout, AttackSkewGivesTheFirstHalfOfTheTravelToShortTimes)
{
    KestrinAudioProcessor processor;
    auto* attack = processor.parameters.getParameter ("attack");

    // With skew 0.3 the midpoint sits near 4 ms of a 0.05..40 ms range.
    const auto midpoint = attack->convertFrom0to1 (0.5f);
    // 0.5 to the power 1/0.3 is about 0.0992, and 39.95 times that plus 0.05 gives about 4.0135
    // ms. The tolerance of 0.001 leaves room for snapping to the 0.001 ms step.
    EXPECT_NEAR (midpoint, 0.05f + 39.95f * std::pow (0.5f, 1.0f / 0.3f), 0.001f);
    EXPECT_GT (midpoint, 3.5f);
    EXPECT_LT (midpoint, 4.5f);
}
