#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The processor and editor need JUCE's GUI support, as they have inside the host.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
