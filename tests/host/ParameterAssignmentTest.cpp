/*
 * Applies assignment texts such as "Input=12" to a fresh instance through
 * host::applyParameterAssignment, then asks the library itself what it now holds. The
 * parameterised test compares the text read back, the last test the normalised number.
 */
#include "host/EffectInstance.h"
#include "host/HostError.h"
#include "host/ParameterAssignment.h"
#include "host/UnityPluginLibrary.h"

#include <gtest/gtest.h>

namespace
{
struct AssignmentCase
{
    const char* assignment;
    int index;
    const char* text; // what the library then reads back
};

class ParameterAssignment : public testing::TestWithParam<AssignmentCase>
{
};
} // namespace

TEST_P (ParameterAssignment, SetsTheValueWhoseTextWasAskedFor)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    host::EffectInstance instance (library, 48000, 1024);

    host::applyParameterAssignment (instance, GetParam().assignment);
    EXPECT_EQ (instance.parameterText (GetParam().index), GetParam().text);
}

// The cases expect names to match whatever their case, and a number before the equals sign to be
// the host index, so "Power=off" and "13=Off" set the same switch. A ratio may come with or
// without its ":1".
INSTANTIATE_TEST_SUITE_P (
    ByNameOrIndex, ParameterAssignment,
    testing::Values (AssignmentCase { "Input=12", 0, "12.00" },
                     AssignmentCase { "input=-3.5", 0, "-3.50" },
                     AssignmentCase { "Attack=5", 2, "5.000" },
                     AssignmentCase { "Ratio=8.1:1", 1, "8.1:1" },
                     AssignmentCase { "RATIO=20.1", 1, "20.1:1" },
                     AssignmentCase { "Power=off", 13, "Off" },
                     AssignmentCase { "Clip Stage=On", 7, "On" },
                     AssignmentCase { "BW=2", 12, "2.00" },
                     AssignmentCase { "13=Off", 13, "Off" },
                     AssignmentCase { "Ratio=brastel", 1, "BRASTEL" }));

TEST (ParameterAssignmentNormalised, SetsTheNormalisedValueItself)
{
    const host::UnityPluginLibrary library (BRASTEL_UNITY_LIBRARY);
    host::EffectInstance instance (library, 48000, 1024);

    // The trailing n gives the value on the 0 to 1 scale, where a plain number, as in "Attack=5",
    // is in the parameter's own unit.
    host::applyParameterAssignment (instance, "Release=0.3n");
    EXPECT_NEAR (instance.parameter (3), 0.3f, 1e-3f); // the parameter's own step may round it
}
