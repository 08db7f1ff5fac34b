#pragma once

// Drives the meters the way their timers and the host's mouse would, and reads what they show,
// without waiting on real time.

#include "editor/Pictures.h"
#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/DiodeMeter.h"
#include "editor/widgets/GRMeter.h"
#include "editor/widgets/LevelMeter.h"
#include "editor/widgets/NeedleMeter.h"

#include <array>
#include <utility>
#include <vector>

// Reaches the meters' timers and the values they hold, which nothing outside a meter may touch.
struct MeterTestAccess
{
    template <typename Meter>
    static void tick (Meter& meter, int times = 1)
    {
        pictures::tick (static_cast<juce::Timer&> (meter), times);
    }

    static float needleDb (const NeedleMeter& meter) { return meter.needleDb.load(); }
    static int mode (const NeedleMeter& meter) { return meter.mode.load(); }
    static juce::Rectangle<float> faceArea (const NeedleMeter& meter) { return meter.faceArea; }
    static juce::Rectangle<float> readoutArea (const NeedleMeter& meter) { return meter.readoutArea; }
    static std::array<juce::Rectangle<float>, 3> modeButtons (const NeedleMeter& meter) { return meter.modeButtons; }

    static float shownDb (const LevelMeter& meter) { return meter.shownDb; }
    static juce::String readout (const LevelMeter& meter) { return meter.readoutText(); }
    static juce::Rectangle<float> lampArea (const LevelMeter& meter) { return meter.lampArea; }
    static juce::Rectangle<float> barArea (const LevelMeter& meter) { return meter.barArea; }
    static juce::Rectangle<float> readoutArea (const LevelMeter& meter) { return meter.readoutArea; }

    static float shownDb (const GRMeter& meter) { return meter.shownDb; }

    static float shownAmount (const DiodeMeter& meter) { return meter.shownAmount; }
    static juce::String readout (const DiodeMeter& meter) { return meter.readoutText(); }
};

// Counts the repaints a component asks for: JUCE hands every repaint of a visible component to its
// cached image before anything else. Installed on a component, it replaces its painting, so a test
// that counts repaints draws no pictures of the same component.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& installOn (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setVisible (true);
        component.setCachedComponentImage (counter); // the component owns it from here
        counter->count = 0;
        return *counter;
    }

    // The repaints asked for since the last call.
    int take() { return std::exchange (count, 0); }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}

private:
    int count = 0;
};

// A left-button press at a point of the component, as the host's mouse delivers it.
inline void pressAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), position,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                  juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                  juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1,
                                  false);
    component.mouseDown (event);
}

// The sizes the editor gives the meters at its smallest and largest size.
struct MeterSize
{
    const char* name;
    int width;
    int height;
};

inline void expectRectangleNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 0.01f)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance);
}

// A read-out's text for a steady source value, with power on or off.
struct ReadoutCase
{
    float value;
    bool powered;
    const char* text;
};

// Names a parameterised case after its name field, so each picture file says what it shows.
struct CaseName
{
    template <typename Case>
    std::string operator() (const testing::TestParamInfo<Case>& testCase) const
    {
        return testCase.param.name;
    }
};

// Counts the lamps at the given centres of a picture drawn at the given scale that glow in their
// place's colour on the meter ramp (the first cyan, the last red). The lit ones must run unbroken
// from the first, and every other one must show the unlit lamp's dark fill.
inline int countLitLamps (const juce::Image& image, float scale, const std::vector<juce::Point<float>>& centres,
                          int unlitTolerance)
{
    const juce::Colour unlit (0xff20232a);
    const auto last = static_cast<float> (centres.size() - 1);
    auto lit = 0;

    for (size_t i = 0; i < centres.size(); ++i)
    {
        const auto pixel = pictures::pixelAt (image, centres[i], scale);

        if (pictures::coloursNear (pixel, meterColourAt (static_cast<float> (i) / last), 20))
        {
            EXPECT_EQ (static_cast<size_t> (lit), i) << "lamp " << i << " is lit beyond an unlit one";
            ++lit;
        }
        else
        {
            EXPECT_TRUE (pictures::coloursNear (pixel, unlit, unlitTolerance)) << "lamp " << i;
        }
    }

    return lit;
}
