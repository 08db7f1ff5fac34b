#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Checks that a block of bytes starts with one complete value tree in JUCE's binary format, so
// that juce::ValueTree::readFromData can be trusted with it. JUCE's reader believes every count
// in the stream: a dozen bytes claiming billions of children, array elements or blob bytes make
// it allocate gigabytes or loop for billions of steps, and deep nesting recurses off the stack.
// Here every count must fit in the bytes that remain, every size must end inside the block,
// nesting is bounded, and every string must be terminated, non-empty where JUCE needs a name,
// and valid UTF-8. Bytes after the tree are allowed: JUCE's reader ignores them too.
class ValueTreeStreamValidator
{
public:
    // Trees and arrays nested deeper than this are refused.
    static constexpr int maxNestingDepth = 32;

    // The number of bytes the tree at the start of the data takes, or nothing when they do not
    // hold a sound tree.
    static std::optional<size_t> treeLength (const void* data, size_t numBytes) noexcept;

    static bool isWellFormed (const void* data, size_t numBytes) noexcept { return treeLength (data, numBytes).has_value(); }

private:
    ValueTreeStreamValidator (const unsigned char* data, size_t numBytes) noexcept;

    bool readTree (int depth) noexcept;
    bool readProperty (int depth) noexcept;
    bool readVar (int depth) noexcept;
    bool readArrayPayload (size_t payloadSize, int depth) noexcept;
    bool readName() noexcept;
    bool isValidStringPayload (size_t payloadSize) const noexcept;
    bool readCount (size_t& count) noexcept;
    bool readCompressedInt (int64_t& value) noexcept;
    bool skip (size_t numBytes) noexcept;
    size_t remaining() const noexcept { return end - position; }

    const unsigned char* const bytes;
    size_t position = 0;
    size_t end; // narrowed while an array's payload is read, so its elements stay inside it
};
