#include "processor/ValueTreeStreamValidator.h"

#include <cstring>
#include <limits>

namespace
{
// The type tags that juce::var writes in front of each value.
enum VarMarker : unsigned char
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

constexpr int64_t int32Range = int64_t { 1 } << 32;

// The signed value JUCE's reader makes of a compressed int's magnitude bytes: they are taken as
// a 32-bit int, which wraps above 2^31 - 1, and then negated when the sign bit is set.
int64_t asJuceCompressedInt (uint32_t magnitude, bool negative) noexcept
{
    const auto asInt32 = magnitude <= static_cast<uint32_t> (std::numeric_limits<int32_t>::max())
                             ? static_cast<int64_t> (magnitude)
                             : static_cast<int64_t> (magnitude) - int32Range;
    return negative ? -asInt32 : asInt32;
}

bool isContinuation (unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xbf) noexcept
{
    return byte >= low && byte <= high;
}

// Well-formed UTF-8 in its one canonical form: no overlong sequences, no surrogates, nothing
// beyond U+10FFFF. JUCE accepts more when reading, but counts the bytes of such text differently
// from how it copies them when writing, and would save a state with a string cut short.
bool isCanonicalUtf8 (const unsigned char* text, size_t length) noexcept
{
    for (size_t i = 0; i < length;)
    {
        const auto lead = text[i];
        const auto rest = length - i - 1;

        if (lead < 0x80)
        {
            i += 1;
        }
        else if (lead >= 0xc2 && lead <= 0xdf)
        {
            if (rest < 1 || ! isContinuation (text[i + 1]))
                return false;
            i += 2;
        }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            const auto low = static_cast<unsigned char> (lead == 0xe0 ? 0xa0 : 0x80);
            const auto high = static_cast<unsigned char> (lead == 0xed ? 0x9f : 0xbf);
            if (rest < 2 || ! isContinuation (text[i + 1], low, high) || ! isContinuation (text[i + 2]))
                return false;
            i += 3;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            const auto low = static_cast<unsigned char> (lead == 0xf0 ? 0x90 : 0x80);
            const auto high = static_cast<unsigned char> (lead == 0xf4 ? 0x8f : 0xbf);
            if (rest < 3 || ! isContinuation (text[i + 1], low, high) || ! isContinuation (text[i + 2])
                || ! isContinuation (text[i + 3]))
                return false;
            i += 4;
        }
        else
        {
            return false;
        }
    }

    return true;
}
} // namespace

std::optional<size_t> ValueTreeStreamValidator::treeLength (const void* data, size_t numBytes) noexcept
{
    if (data == nullptr || numBytes == 0)
        return std::nullopt;

    ValueTreeStreamValidator validator (static_cast<const unsigned char*> (data), numBytes);
    if (! validator.readTree (0))
        return std::nullopt;

    return validator.position;
}

ValueTreeStreamValidator::ValueTreeStreamValidator (const unsigned char* data, size_t numBytes) noexcept
    : bytes (data), end (numBytes)
{
}

bool ValueTreeStreamValidator::readTree (int depth) noexcept
{
    if (depth > maxNestingDepth || ! readName())
        return false;

    size_t numProperties = 0;
    if (! readCount (numProperties))
        return false;

    for (size_t i = 0; i < numProperties; ++i)
        if (! readProperty (depth))
            return false;

    size_t numChildren = 0;
    if (! readCount (numChildren))
        return false;

    for (size_t i = 0; i < numChildren; ++i)
        if (! readTree (depth + 1))
            return false;

    return true;
}

bool ValueTreeStreamValidator::readProperty (int depth) noexcept
{
    return readName() && readVar (depth);
}

bool ValueTreeStreamValidator::readVar (int depth) noexcept
{
    // The size covers the type tag and the payload; 0 is a void value with neither.
    size_t size = 0;
    if (! readCount (size))
        return false;

    if (size == 0)
        return true;

    const auto marker = bytes[position++];
    const auto payloadSize = size - 1;

    switch (marker)
    {
        case intMarker:       return payloadSize == 4 && skip (payloadSize);
        case int64Marker:
        case doubleMarker:    return payloadSize == 8 && skip (payloadSize);
        case boolTrueMarker:
        case boolFalseMarker: return payloadSize == 0;
        case stringMarker:    return isValidStringPayload (payloadSize) && skip (payloadSize);
        case arrayMarker:     return readArrayPayload (payloadSize, depth + 1);
        case binaryMarker:
        default:              return skip (payloadSize); // JUCE skips the payload of tags it does not know
    }
}

bool ValueTreeStreamValidator::readArrayPayload (size_t payloadSize, int depth) noexcept
{
    if (depth > maxNestingDepth || payloadSize > remaining())
        return false;

    // The elements must fill the payload exactly, as JUCE's writer lays them out.
    const auto outerEnd = end;
    end = position + payloadSize;

    size_t numElements = 0;
    auto ok = readCount (numElements);

    for (size_t i = 0; ok && i < numElements; ++i)
        ok = readVar (depth);

    ok = ok && position == end;
    end = outerEnd;
    return ok;
}

bool ValueTreeStreamValidator::readName() noexcept
{
    const auto* start = bytes + position;
    const auto* terminator = static_cast<const unsigned char*> (std::memchr (start, 0, remaining()));

    if (terminator == nullptr || terminator == start)
        return false;

    const auto length = static_cast<size_t> (terminator - start);
    if (! isValidStringPayload (length + 1))
        return false;

    position += length + 1;
    return true;
}

bool ValueTreeStreamValidator::isValidStringPayload (size_t payloadSize) const noexcept
{
    // JUCE writes the text's UTF-8 bytes followed by a terminating zero.
    if (payloadSize == 0 || payloadSize > remaining() || bytes[position + payloadSize - 1] != 0)
        return false;

    // A JUCE string ends at its first zero, so text with a zero inside is none that JUCE wrote.
    const auto textSize = payloadSize - 1;
    return std::memchr (bytes + position, 0, textSize) == nullptr && isCanonicalUtf8 (bytes + position, textSize);
}

bool ValueTreeStreamValidator::readCount (size_t& count) noexcept
{
    int64_t value = 0;
    if (! readCompressedInt (value) || value < 0)
        return false;

    // Every counted item and every counted byte lies in what remains, so a larger count is a lie.
    if (static_cast<uint64_t> (value) > remaining())
        return false;

    count = static_cast<size_t> (value);
    return true;
}

bool ValueTreeStreamValidator::readCompressedInt (int64_t& value) noexcept
{
    if (remaining() < 1)
        return false;

    const auto header = bytes[position++];
    const auto numBytes = static_cast<size_t> (header & 0x7f);

    if (numBytes > 4 || numBytes > remaining())
        return false;

    uint32_t magnitude = 0;
    for (size_t i = 0; i < numBytes; ++i)
        magnitude |= static_cast<uint32_t> (bytes[position + i]) << (8 * i);

    position += numBytes;
    value = asJuceCompressedInt (magnitude, (header & 0x80) != 0);
    return true;
}

bool ValueTreeStreamValidator::skip (size_t numBytes) noexcept
{
    if (numBytes > remaining())
        return false;

    position += numBytes;
    return true;
}
