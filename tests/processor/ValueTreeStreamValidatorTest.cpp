/*
 * Checks the validator that decides whether raw bytes hold a complete juce::ValueTree stream and
 * where that tree ends. Streams come from four sources: real trees written by JUCE, bytes crafted
 * by hand, trees nested around the depth limit, and real streams with random damage. JUCE's own
 * reader serves as the yardstick for accepted data. treeLength returns an empty optional for a
 * refused stream, while isWellFormed gives just the verdict.
 */
#include "ValueTreeStreams.h"
#include "processor/ValueTreeStreamValidator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// JUCE's own tags for var types in the stream: the validator is checked against the writer.
constexpr char intTag = 1, doubleTag = 4, stringTag = 5, arrayTag = 7, binaryTag = 8;

bool isWellFormed (const juce::MemoryBlock& block)
{
    return ValueTreeStreamValidator::isWellFormed (block.getData(), block.getSize());
}

// Bytes crafted by hand, written the way JUCE writes them.
juce::MemoryBlock craft (const std::function<void (juce::MemoryOutputStream&)>& write)
{
    juce::MemoryBlock block;
    {
        // The stream has to be destroyed before the block is returned: it reserves more than it
        // has written and trims the block to size in its destructor.
        juce::MemoryOutputStream stream (block, false);
        write (stream);
    }
    return block;
}

juce::var arrayOf (std::initializer_list<juce::var> items)
{
    juce::Array<juce::var> array;
    for (const auto& item : items)
        array.add (item);
    return juce::var (array);
}

juce::var nestedArrays (int levels)
{
    // Built from the inside out: zero levels give the plain number 1, and each pass wraps the
    // value in an array of one element.
    juce::var value (1);
    for (int i = 0; i < levels; ++i)
        value = arrayOf ({ value });
    return value;
}

juce::ValueTree chainOfTrees (int numTrees)
{
    juce::ValueTree root ("node");
    // Copies of a ValueTree refer to the same node, so appending to deepest extends the tree held
    // by root. numTrees includes the root.
    auto deepest = root;
    for (int i = 1; i < numTrees; ++i)
    {
        juce::ValueTree child ("node");
        deepest.appendChild (child, nullptr);
        deepest = child;
    }
    return root;
}

// A tree that holds every kind of value the stream format knows, in properties and children.
juce::ValueTree treeWithEveryVarType()
{
    // The zero and the 0xff byte show that binary data is taken by its size and not read as text.
    const char bytes[] = { 0, 1, 2, 3, -1 };

    juce::ValueTree root ("PARAMETERS");
    // Empty string, array and binary values are included because their payloads are the smallest
    // allowed. The unicode text has UTF-8 sequences of two, three and four bytes.
    root.setProperty ("int", 42, nullptr)
        .setProperty ("negativeInt", -7, nullptr)
        .setProperty ("int64", juce::int64 { 1 } << 40, nullptr)
        .setProperty ("double", 0.25, nullptr)
        .setProperty ("true", true, nullptr)
        .setProperty ("false", false, nullptr)
        .setProperty ("string", "Brastel", nullptr)
        .setProperty ("unicode", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b")), nullptr)
        .setProperty ("emptyString", juce::String(), nullptr)
        .setProperty ("array", arrayOf ({ 1, 2.5, "three", arrayOf ({ true, juce::var() }) }), nullptr)
        .setProperty ("emptyArray", juce::var (juce::Array<juce::var>()), nullptr)
        .setProperty ("binary", juce::var (juce::MemoryBlock (bytes, sizeof (bytes))), nullptr)
        .setProperty ("emptyBinary", juce::var (juce::MemoryBlock()), nullptr)
        .setProperty ("void", juce::var(), nullptr)
        .setProperty ("undefined", juce::var::undefined(), nullptr);

    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "attack", nullptr).setProperty ("value", 5.618, nullptr);
    child.appendChild (juce::ValueTree ("grandchild"), nullptr);
    root.appendChild (child, nullptr);
    root.appendChild (juce::ValueTree ("AB_COMPARE"), nullptr);
    return root;
}
} // namespace

TEST (ValueTreeStreamValidator, AcceptsWhatJuceWritesAndJuceReadsItBack)
{
    const auto tree = treeWithEveryVarType();
    const auto block = streamOf (tree);

    // Equality with the block size shows that every byte was accounted for; an empty optional
    // would fail the comparison too.
    EXPECT_EQ (ValueTreeStreamValidator::treeLength (block.getData(), block.getSize()), block.getSize());
    EXPECT_TRUE (juce::ValueTree::readFromData (block.getData(), block.getSize()).isEquivalentTo (tree));
}

TEST (ValueTreeStreamValidator, AcceptsBytesAfterTheTree)
{
    auto block = streamOf (treeWithEveryVarType());
    const auto treeSize = block.getSize();
    block.append ("\xff\x07garbage", 9);
    // The result is the length of the tree alone, so a caller can tell where unrelated data
    // begins.
    EXPECT_EQ (ValueTreeStreamValidator::treeLength (block.getData(), block.getSize()), treeSize);
}

TEST (ValueTreeStreamValidator, RefusesEveryTruncation)
{
    const auto block = streamOf (treeWithEveryVarType());

    // The block stays whole and only the length shrinks, so the validator must go by the length it
    // is given. Each cut loses at least the final child count, and so no prefix is complete.
    for (size_t length = 0; length < block.getSize(); ++length)
        EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (block.getData(), length)) << "length " << length;
}

TEST (ValueTreeStreamValidator, RefusesNullData)
{
    EXPECT_FALSE (ValueTreeStreamValidator::isWellFormed (nullptr, 100));
}

struct CraftedCase
{
    const char* name;
    std::function<void (juce::MemoryOutputStream&)> write;
    bool wellFormed;
};

class CraftedStreamTest : public testing::TestWithParam<CraftedCase>
{
};

TEST_P (CraftedStreamTest, ChecksCountsSizesAndNames)
{
    EXPECT_EQ (isWellFormed (craft (GetParam().write)), GetParam().wellFormed);
}

namespace
{
// A tree is its zero-terminated type, a property count, the properties, a child count and the
// children. This writes the first two; the caller adds the rest.
void treeHeader (juce::MemoryOutputStream& s, int numProperties)
{
    s.writeString ("T");
    s.writeCompressedInt (numProperties);
}

// The callback writes the value's size, its type tag and its payload. The size includes the tag
// byte, and a size of 0 means a void value without a tag. The closing 0 is the child count.
void emptyTreeWithProperty (juce::MemoryOutputStream& s, const std::function<void (juce::MemoryOutputStream&)>& value)
{
    treeHeader (s, 1);
    s.writeString ("p");
    value (s);
    s.writeCompressedInt (0);
}

// A compressed int exactly as JUCE's reader will see it: a header byte and up to four value bytes.
void rawCompressedInt (juce::MemoryOutputStream& s, juce::uint8 header, juce::uint32 value)
{
    // The low seven bits of the header give the number of value bytes and the top bit the sign.
    // Four bytes always follow, lowest first, so the header should announce four.
    // writeCompressedInt could not produce these out-of-range values.
    s.writeByte (static_cast<char> (header));
    s.writeInt (static_cast<int> (value));
}
} // namespace

// Sizes are counted from the tag byte: an int needs 5 and a double 9, so 3 and 5 are refused. In
// ArrayElementsOverrunTheArray the tag and the two-byte count use up all 3 bytes, leaving the
// element outside; ArrayShorterThanItsSize uses 2 of its 4. 0x80000001 turns negative when read as
// an int, and negating 0x80000000 has no positive result. An unknown tag is acceptable as long as
// its stated size fits in the stream.
INSTANTIATE_TEST_SUITE_P (
    Streams, CraftedStreamTest,
    testing::Values (
        CraftedCase { "SmallestTree", [] (auto& s) { treeHeader (s, 0); s.writeCompressedInt (0); }, true },
        CraftedCase { "EmptyType", [] (auto& s) { s.writeByte (0); s.writeCompressedInt (0); s.writeCompressedInt (0); }, false },
        CraftedCase { "UnterminatedType", [] (auto& s) { s.write ("PARAMETERS", 10); }, false },
        CraftedCase { "TypeNotUtf8", [] (auto& s) { s.write ("\xc3(\0\0\0", 5); }, false },
        CraftedCase { "TypeWithOverlongUtf8", [] (auto& s) { s.write ("P\xc1\xad" "AM\0\0\0", 8); }, false },
        CraftedCase { "TypeWithSurrogate", [] (auto& s) { s.write ("P\xed\xa0\x80\0\0\0", 7); }, false },
        CraftedCase { "TypeBeyondUnicode", [] (auto& s) { s.write ("P\xf4\x90\x80\x80\0\0\0", 8); }, false },
        CraftedCase { "HugePropertyCount", [] (auto& s) { treeHeader (s, 0x7fffffff); s.writeCompressedInt (0); }, false },
        CraftedCase { "NegativePropertyCount", [] (auto& s) { treeHeader (s, -1); s.writeCompressedInt (0); }, false },
        CraftedCase { "PropertyCountBeyondTheBytes", [] (auto& s) { treeHeader (s, 3); s.writeCompressedInt (0); }, false },
        CraftedCase { "HugeChildCount", [] (auto& s) { treeHeader (s, 0); s.writeCompressedInt (0x7fffffff); }, false },
        CraftedCase { "NegativeChildCount", [] (auto& s) { treeHeader (s, 0); s.writeCompressedInt (-5); }, false },
        CraftedCase { "CompressedIntOfFiveBytes", [] (auto& s) { treeHeader (s, 0); s.writeByte (5); s.writeInt64 (0); }, false },
        CraftedCase { "CountWrappingToNegative", [] (auto& s) { treeHeader (s, 0); rawCompressedInt (s, 4, 0x80000001u); }, false },
        CraftedCase { "NegatedSmallestInt", [] (auto& s) { treeHeader (s, 0); rawCompressedInt (s, 0x84, 0x80000000u); }, false },
        CraftedCase { "EmptyPropertyName", [] (auto& s) { treeHeader (s, 1); s.writeByte (0); s.writeCompressedInt (0); s.writeCompressedInt (0); }, false },
        CraftedCase { "VoidValue", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (0); }); }, true },
        CraftedCase { "HugeValueSize", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (0x7fffffff); v.writeByte (binaryTag); }); }, false },
        CraftedCase { "IntOfWrongSize", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (3); v.writeByte (intTag); v.writeShort (1); }); }, false },
        CraftedCase { "DoubleOfWrongSize", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (5); v.writeByte (doubleTag); v.writeInt (1); }); }, false },
        CraftedCase { "UnterminatedString", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (3); v.writeByte (stringTag); v.write ("ab", 2); }); }, false },
        CraftedCase { "StringWithZeroInside", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (5); v.writeByte (stringTag); v.write ("a\0b\0", 4); }); }, false },
        CraftedCase { "StringWithoutPayload", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (1); v.writeByte (stringTag); }); }, false },
        CraftedCase { "HugeArrayCount", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (6); v.writeByte (arrayTag); v.writeCompressedInt (0x7fffffff); }); }, false },
        CraftedCase { "ArrayElementsOverrunTheArray", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (3); v.writeByte (arrayTag); v.writeCompressedInt (1); v.writeCompressedInt (1); v.writeByte (2); }); }, false },
        CraftedCase { "ArrayShorterThanItsSize", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (4); v.writeByte (arrayTag); v.writeCompressedInt (0); v.writeShort (0); }); }, false },
        CraftedCase { "UnknownTagSkipped", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (3); v.writeByte (42); v.writeShort (7); }); }, true },
        CraftedCase { "UnknownTagBeyondTheBytes", [] (auto& s) { emptyTreeWithProperty (s, [] (auto& v) { v.writeCompressedInt (300); v.writeByte (42); }); }, false }),
    [] (const testing::TestParamInfo<CraftedCase>& param) { return std::string (param.param.name); });

struct DepthCase
{
    const char* name;
    // A function and not a finished tree, so each tree is built when its test runs and not when
    // the cases are registered.
    std::function<juce::ValueTree()> make;
    bool wellFormed;
};

class NestingDepthTest : public testing::TestWithParam<DepthCase>
{
};

TEST_P (NestingDepthTest, BoundsNesting)
{
    EXPECT_EQ (isWellFormed (streamOf (GetParam().make())), GetParam().wellFormed);
}

namespace
{
constexpr auto maxDepth = ValueTreeStreamValidator::maxNestingDepth;

juce::ValueTree treeWithArrays (int levels)
{
    return juce::ValueTree ("T").setProperty ("p", nestedArrays (levels), nullptr);
}

juce::ValueTree deepestTreeWithArrays (int treeLevels, int arrayLevels)
{
    // One tree more than treeLevels, as the root itself is level 0. The arrays are then attached
    // to the innermost tree, so both kinds of nesting add up.
    auto root = chainOfTrees (treeLevels + 1);
    auto deepest = root;
    while (deepest.getNumChildren() > 0)
        deepest = deepest.getChild (0);
    deepest.setProperty ("p", nestedArrays (arrayLevels), nullptr);
    return root;
}
} // namespace

// The limit counts levels below the root, so maxDepth + 1 trees in a chain still pass. Trees and
// arrays share one allowance: two halves reach it and one more array exceeds it. The mixed cases
// need an even maxDepth, because halving an odd one rounds down and MixedTooDeep would land
// exactly on the limit.
INSTANTIATE_TEST_SUITE_P (
    Depths, NestingDepthTest,
    testing::Values (DepthCase { "DeepestChildren", [] { return chainOfTrees (maxDepth + 1); }, true },
                     DepthCase { "ChildrenTooDeep", [] { return chainOfTrees (maxDepth + 2); }, false },
                     DepthCase { "DeepestArrays", [] { return treeWithArrays (maxDepth); }, true },
                     DepthCase { "ArraysTooDeep", [] { return treeWithArrays (maxDepth + 1); }, false },
                     DepthCase { "DeepestMixed", [] { return deepestTreeWithArrays (maxDepth / 2, maxDepth / 2); }, true },
                     DepthCase { "MixedTooDeep", [] { return deepestTreeWithArrays (maxDepth / 2, maxDepth / 2 + 1); }, false },
                     DepthCase { "ThousandsDeep", [] { return chainOfTrees (5000); }, false }),
    [] (const testing::TestParamInfo<DepthCase>& param) { return std::string (param.param.name); });

// Whatever random damage does to a real stream, a stream that passes is one that JUCE reads into
// a valid tree, stopping exactly where the check says the tree ends.
TEST (ValueTreeStreamValidator, RandomlyDamagedStreamsThatPassAreReadExactlyAsChecked)
{
    const auto original = streamOf (treeWithEveryVarType());
    // The fixed seed repeats the same 20000 rounds on every run, so a failure can be reproduced.
    juce::Random random (20240611);
    int accepted = 0;

    for (int round = 0; round < 20000; ++round)
    {
        auto damaged = original;
        auto* bytes = static_cast<juce::uint8*> (damaged.getData());
        // Overwrites one or two bytes. The new value may equal the old one, so a few rounds leave
        // the stream intact.
        for (int flips = 1 + random.nextInt (2); --flips >= 0;)
            bytes[random.nextInt (static_cast<int> (damaged.getSize()))] = static_cast<juce::uint8> (random.nextInt (256));

        // Half of the rounds also cut the stream, to between 1 byte and the full size; the range's
        // end is exclusive, hence the + 1.
        const auto length = random.nextBool() ? damaged.getSize()
                                              : static_cast<size_t> (random.nextInt ({ 1, static_cast<int> (damaged.getSize()) + 1 }));
        const auto treeLength = ValueTreeStreamValidator::treeLength (damaged.getData(), length);
        // A refusal is not judged here, since the test covers only what the validator lets
        // through.
        if (! treeLength.has_value())
            continue;

        ++accepted;
        // The reader gets the same bytes and the same length as the validator, without a copy, so
        // its final position can be compared directly with the length reported.
        juce::MemoryInputStream stream (damaged.getData(), length, false);
        EXPECT_TRUE (juce::ValueTree::readFromStream (stream).isValid());
        EXPECT_EQ (static_cast<size_t> (stream.getPosition()), *treeLength);
    }

    EXPECT_GT (accepted, 100); // enough damaged streams stayed sound for the check above to mean something
}
