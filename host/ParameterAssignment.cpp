/*
 * Turns a "Name=Value" text into a normalised parameter value and sets it. The parameter is found
 * by index or name, then ParameterSearch tries the value as an explicit normalised number, as a
 * text the library shows, and as a number within such a text, in that order. The library offers no
 * inverse of its value texts here, so the search sets trial values on the live instance and reads
 * each text back. It therefore moves the parameter as it goes, and the final setParameter is what
 * leaves the wanted value in place.
 */
#include "host/ParameterAssignment.h"

#include "host/EffectInstance.h"
#include "host/HostError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace host
{
namespace
{
// The scan probes 257 values 1/256 apart, so a choice occupying less than that can fall between
// two probes.
constexpr int textScanSteps = 256;
// Thirty halvings narrow the interval from 1 to about 1e-9, finer than the spacing of floats near
// 1.
constexpr int bisectionSteps = 30;

// A text of blanks gives an empty string; without that case substr would throw on the npos start.
std::string lowerCaseTrimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t");
    const auto last = text.find_last_not_of (" \t");
    auto trimmed = first == std::string::npos ? std::string() : text.substr (first, last - first + 1);
    // The unsigned char parameter matters because tolower is undefined for negative char values,
    // which bytes beyond ASCII can be.
    std::transform (trimmed.begin(), trimmed.end(), trimmed.begin(),
                    [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
    return trimmed;
}

// The number a text starts with ("12.0 dB" reads 12), if it starts with one.
std::optional<double> leadingNumber (const std::string& text)
{
    char* end = nullptr;
    const auto value = std::strtod (text.c_str(), &end);
    // strtod also reads "inf" and "nan", so the finiteness test makes "-inf dB" count as having no
    // number.
    return end != text.c_str() && std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

// The whole text as a number, if it is one.
std::optional<double> wholeNumber (const std::string& text)
{
    char* end = nullptr;
    const auto value = std::strtod (text.c_str(), &end);
    // The empty text needs its own test, since its end pointer already stands on the terminator.
    return ! text.empty() && *end == '\0' && std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

// Finds the normalised value for one parameter of one instance by probing it; the name serves the
// error messages.
class ParameterSearch
{
public:
    ParameterSearch (EffectInstance& effect, int parameterIndex, std::string parameterName)
        : instance (effect), index (parameterIndex), name (std::move (parameterName))
    {
    }

    float normalisedValueFor (const std::string& requested)
    {
        // A word such as "Open" also ends in n, but "Ope" is no number, so it falls through to the
        // text match.
        if (requested.size() > 1 && requested.back() == 'n')
            if (const auto normalised = wholeNumber (requested.substr (0, requested.size() - 1)))
                return checkedNormalised (*normalised, requested);

        const auto wanted = lowerCaseTrimmed (requested);

        // Whole texts are compared before numbers so that "8.1:1" selects that very choice instead
        // of being read as 8.1.
        if (const auto matched = firstRunWhere ([&] (const std::string& text) { return lowerCaseTrimmed (text) == wanted; }))
            return *matched;

        if (const auto number = leadingNumber (requested))
        {
            // Numbers at both ends mark a continuous range fit for bisection; otherwise the scan
            // looks for a choice starting with the same number.
            if (isNumericAtBothEnds())
                return valueWhoseTextReads (*number, requested);

            // Choices that are mostly numbers ("20.1:1") with a named one among them.
            if (const auto matched = firstRunWhere ([&] (const std::string& text) { return leadingNumber (text) == number; }))
                return *matched;
        }

        throw HostError ("no value of " + name + " reads \"" + requested + "\"");
    }

private:
    std::string textAt (float normalised)
    {
        instance.setParameter (index, normalised);
        return instance.parameterText (index);
    }

    float checkedNormalised (double normalised, const std::string& requested) const
    {
        if (normalised < 0.0 || normalised > 1.0)
            throw HostError ("value " + requested + " is outside the range of " + name + " (0n to 1n)");

        return static_cast<float> (normalised);
    }

    bool isNumericAtBothEnds()
    {
        return leadingNumber (textAt (0.0f)) && leadingNumber (textAt (1.0f));
    }

    // The middle of the first run of values whose text is a wanted one: choices and switches.
    template <typename Predicate>
    std::optional<float> firstRunWhere (Predicate isWanted)
    {
        // Matches at steps 64 to 127 give 0.5 * (0.25 + 0.49609375), about 0.373, well away from
        // the neighbouring choices. The scan stops at the end of the first run, so later runs are
        // ignored.
        std::optional<int> firstMatch;
        int lastMatch = 0;

        for (int step = 0; step <= textScanSteps; ++step)
        {
            const auto matches = isWanted (textAt (stepValue (step)));

            if (matches && ! firstMatch)
                firstMatch = step;

            if (matches)
                lastMatch = step;
            else if (firstMatch)
                break;
        }

        if (! firstMatch)
            return std::nullopt;

        return 0.5f * (stepValue (*firstMatch) + stepValue (lastMatch));
    }

    static float stepValue (int step)
    {
        return static_cast<float> (step) / static_cast<float> (textScanSteps);
    }

    // Throws if a value between two numeric ends shows a text without a number, since bisection
    // cannot order it.
    double numberAt (float normalised)
    {
        const auto text = textAt (normalised);

        if (const auto number = leadingNumber (text))
            return *number;

        throw HostError ("the value text of " + name + " (\"" + text + "\") is not a number");
    }

    // The middle of the values whose text reads the number: halfway between the first value that
    // reads at least it and the last one that reads at most it, so that a value shown rounded
    // lands on the number rather than on the edge of its rounding.
    float valueWhoseTextReads (double target, const std::string& requested)
    {
        const auto atZero = numberAt (0.0f);
        const auto atOne = numberAt (1.0f);

        // The limits are the numbers shown at both ends, and min and max allow for a parameter
        // whose numbers fall as the value rises.
        if (target < std::min (atZero, atOne) || target > std::max (atZero, atOne))
            throw HostError ("value " + requested + " is outside the range of " + name + " ("
                             + textAt (0.0f) + " to " + textAt (1.0f) + ")");

        // Flips the comparison for falling parameters, so that both predicates go from false to
        // true as boundary() requires.
        const auto direction = atOne >= atZero ? 1.0 : -1.0;
        // If 0 to 10 is shown in rounded whole numbers, a target of 5 first reads at about 0.45
        // and is passed at about 0.55, giving 0.5.
        const auto lowest = boundary ([&] (double number) { return direction * (number - target) >= 0.0; });
        const auto highest = boundary ([&] (double number) { return direction * (number - target) > 0.0; });
        return 0.5f * (lowest + highest);
    }

    // The smallest normalised value at which isPast holds, for an isPast that holds from some value
    // on up to 1.
    template <typename Predicate>
    float boundary (Predicate isPast)
    {
        float below = 0.0f, above = 1.0f;

        // A target shown at the very bottom is already reached at 0, so there is nothing to
        // bisect.
        if (isPast (numberAt (below)))
            return below;

        for (int step = 0; step < bisectionSteps; ++step)
        {
            // isPast stays false at below, and above is either 1 or a value where it held. If it
            // holds nowhere, as for a number beyond the top one, the result is exactly 1.
            const auto middle = 0.5f * (below + above);
            (isPast (numberAt (middle)) ? above : below) = middle;
        }

        return above;
    }

    EffectInstance& instance;
    const int index;
    const std::string name;
};
} // namespace

int findParameter (const EffectInstance& instance, const std::string& nameOrIndex)
{
    const auto& definition = instance.library().definition();
    const auto count = static_cast<int> (definition.numParameters);

    // An index takes precedence over a name. A fraction or an out-of-range number is then tried as
    // a name.
    if (const auto index = wholeNumber (nameOrIndex))
        if (*index >= 0 && *index < count && std::floor (*index) == *index)
            return static_cast<int> (*index);

    for (int i = 0; i < count; ++i)
        if (lowerCaseTrimmed (definition.parameters[i].name) == lowerCaseTrimmed (nameOrIndex))
            return i;

    throw HostError ("unknown parameter \"" + nameOrIndex + "\" (see the info command)");
}

void applyParameterAssignment (EffectInstance& instance, const std::string& assignment)
{
    // Splits at the first '=', so the value may contain more of them.
    const auto equals = assignment.find ('=');

    if (equals == std::string::npos || equals == 0 || equals + 1 == assignment.size())
        throw HostError ("parameter setting \"" + assignment + "\" is not of the form Name=Value");

    const auto index = findParameter (instance, assignment.substr (0, equals));
    const auto name = std::string (instance.library().definition().parameters[index].name);
    const auto value = ParameterSearch (instance, index, name).normalisedValueFor (assignment.substr (equals + 1));
    instance.setParameter (index, value);
}
} // namespace host
