/*
 * Checks the pictures embedded in the binary in two ways: by reading their PNG header bytes
 * directly and by decoding them with JUCE. Both tests run for each row of the table at the end,
 * which pairs a picture's bytes with its expected size and colour type, so replacing a picture can
 * mean changing its row.
 */
#include "BrastelBinaryData.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <cstring>

namespace
{
// The facts a PNG's header chunk states, read from the bytes themselves.
struct PngHeader
{
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colourType;
};

// PNG stores integers most significant byte first: 00 00 03 71 gives 3 * 256 + 113 = 881. Widening
// each byte before its shift keeps the arithmetic unsigned.
std::uint32_t bigEndian32 (const unsigned char* bytes)
{
    return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) | (std::uint32_t { bytes[2] } << 8)
           | std::uint32_t { bytes[3] };
}

PngHeader readHeader (const char* data, int size)
{
    EXPECT_GT (size, 33);
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    const unsigned char signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    EXPECT_EQ (std::memcmp (bytes, signature, sizeof (signature)), 0);
    // The chunk type follows the 8 signature bytes and a 4-byte length; the chunk's data starts at
    // 16.
    EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
    return { bigEndian32 (bytes + 16), bigEndian32 (bytes + 20), bytes[24], bytes[25] };
}

struct PictureCase
{
    const char* name;
    const char* data;
    int size;
    std::uint32_t width;
    std::uint32_t height;
    int colourType;
};

class EmbeddedPicture : public testing::TestWithParam<PictureCase>
{
};
} // namespace

TEST_P (EmbeddedPicture, HeaderStatesItsSizeAndColourType)
{
    const auto header = readHeader (GetParam().data, GetParam().size);
    EXPECT_EQ (header.width, GetParam().width);
    EXPECT_EQ (header.height, GetParam().height);
    EXPECT_EQ (header.bitDepth, 8);
    EXPECT_EQ (header.colourType, GetParam().colourType);
}

TEST_P (EmbeddedPicture, DecodesAtItsSize)
{
    const auto image = juce::ImageFileFormat::loadFrom (GetParam().data, static_cast<size_t> (GetParam().size));
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), static_cast<int> (GetParam().width));
    EXPECT_EQ (image.getHeight(), static_cast<int> (GetParam().height));
    // Colour type 6 is RGB with alpha and 2 is RGB without.
    EXPECT_EQ (image.hasAlphaChannel(), GetParam().colourType == 6);
}

INSTANTIATE_TEST_SUITE_P (
    Resources, EmbeddedPicture,
    testing::Values (PictureCase { "Monogram", BinaryData::vellmark_monogram_png, BinaryData::vellmark_monogram_pngSize, 881, 732, 6 },
                     PictureCase { "About", BinaryData::dorvane_about_png, BinaryData::dorvane_about_pngSize, 213, 260, 2 }),
    [] (const testing::TestParamInfo<PictureCase>& testCase) { return std::string (testCase.param.name); });
