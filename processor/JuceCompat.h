#pragma once

// The few JUCE 8 facilities Brastel uses, given their JUCE 8 meaning on JUCE 7. On JUCE 8 this
// header adds nothing: compat::approximatelyEqual is JUCE's own and juce::FontOptions is JUCE's.

#include <juce_core/juce_core.h>

#if JUCE_MAJOR_VERSION >= 8

namespace compat
{
using juce::approximatelyEqual;
} // namespace compat

#else

 #include <juce_graphics/juce_graphics.h>

 #include <algorithm>
 #include <cmath>
 #include <limits>
 #include <type_traits>

namespace compat
{
// JUCE 8's default tolerance: equal when the difference is at most the smallest normal value, or
// at most epsilon times the larger magnitude. JUCE 7 scales epsilon by the larger signed value, so
// it never calls two different negative numbers equal; JUCE 8 compares magnitudes.
template <typename Type, std::enable_if_t<std::is_floating_point_v<Type>, int> = 0>
constexpr bool approximatelyEqual (Type a, Type b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b; // infinities are equal only to themselves, NaN to nothing

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<Type>::min()
           || difference <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace compat

namespace juce
{
// JUCE 8's font description: a height, a typeface name and a style, turned into a Font where one
// is needed.
class FontOptions
{
public:
    FontOptions() = default;
    explicit FontOptions (float heightToUse) : height (heightToUse) {}
    FontOptions (float heightToUse, int styleFlagsToUse) : height (heightToUse), styleFlags (styleFlagsToUse) {}
    FontOptions (const String& nameToUse, float heightToUse, int styleFlagsToUse)
        : name (nameToUse), height (heightToUse), styleFlags (styleFlagsToUse)
    {
    }

    [[nodiscard]] FontOptions withName (const String& newName) const { auto copy = *this; copy.name = newName; return copy; }
    [[nodiscard]] FontOptions withHeight (float newHeight) const     { auto copy = *this; copy.height = newHeight; return copy; }
    [[nodiscard]] FontOptions withStyle (const String& newStyle) const { auto copy = *this; copy.style = newStyle; return copy; }
    [[nodiscard]] FontOptions withKerningFactor (float factor) const { auto copy = *this; copy.kerning = factor; return copy; }

    operator Font() const
    {
        Font font = name.isEmpty() ? Font (height, styleFlags) : Font (name, height, styleFlags);

        if (style.isNotEmpty())
            font.setTypefaceStyle (style);

        if (kerning != 0.0f)
            font.setExtraKerningFactor (kerning);

        return font;
    }

private:
    String name;
    String style;
    float height = 14.0f;
    int styleFlags = Font::plain;
    float kerning = 0.0f;
};
} // namespace juce

#endif
