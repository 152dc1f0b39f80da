/*
 * Checks the run-length and DXT1 codecs from the factory against exact output bytes. The
 * run-length cases form a table, and one loop builds a codec for each row, runs one encode or
 * decode and compares the count, the bytes and the room behind them. In that format an element
 * equal to a key is followed by the length of its run, and other elements stand for themselves.
 * The DXT1 tests draw small images, encode them through encodeImage and compare the result with
 * blocks put together by hand.
 */
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"
#include "resource/ZKUDXT1Codec.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes repeated(std::size_t count, unsigned char value)
{
    // The round brackets matter: braces would ask for a list of two bytes instead of count copies
    // of one.
    return Bytes(count, value);
}

// One encode or decode through a codec from the factory: the input, the capacity in elements, and
// the bytes that must come out (the result is their count in elements).
struct RunLengthCase
{
    char const* what;
    unsigned long elementSize;
    // The element values whose runs are counted. Each is compared as a whole element, so a
    // two-byte codec can have the key 0x1234.
    std::vector<unsigned long> keys;
    // Width of a count in bytes; 0 makes it as wide as an element. A count wider than an element
    // takes the room of several, as with a four-byte count after a two-byte key.
    unsigned long countWidth;
    // Turns the bytes of a count around: 300 is written as 01 2C without it and as 2C 01 with it.
    bool swap;
    bool encode;
    Bytes input;
    // Counted in elements of the output, not bytes. Output stops where the next piece would pass
    // it, except that a decode gives nothing at all when the capacity is below the source count.
    unsigned int capacity;
    Bytes expected;
};

// A one-byte count holds at most 255, so 300 zeros become two pairs, 0 255 and 0 45, while a
// two-byte count takes them in one. A key and its count are written together or not at all: {5, 0,
// 0, 7} with a capacity of 2 has room for the 5 and the key but not for the count, so encoding
// ends at {5} and does not go on to the 7.
std::vector<RunLengthCase> const kRunLengthCases = {
    {"literals around a run of the key", 1, {0}, 0, false, true, {5, 0, 0, 0, 7}, 8, {5, 0, 3, 7}},
    {"a run of the key back from its count", 1, {0}, 0, false, false, {5, 0, 3, 7}, 5, {5, 0, 0, 0, 7}},
    {"a run longer than one count holds", 1, {0}, 0, false, true, repeated(300, 0), 8, {0, 255, 0, 45}},
    {"pairs of a split run", 1, {0}, 0, false, false, {0, 255, 0, 45}, 300, repeated(300, 0)},
    {"a two-byte count of a one-byte codec", 1, {0}, 2, false, true, repeated(300, 0), 8, {0, 0x01, 0x2C}},
    {"a two-byte count read back", 1, {0}, 2, false, false, {0, 0x01, 0x2C}, 300, repeated(300, 0)},
    {"a two-byte count for the other byte order",
     1,
     {0},
     2,
     true,
     true,
     repeated(300, 0),
     8,
     {0, 0x2C, 0x01}},
    {"a lone key takes a count of 1", 1, {0}, 0, false, true, {5, 0, 7}, 8, {5, 0, 1, 7}},
    {"two equal non-keys stay literals", 1, {0}, 0, false, true, {7, 7}, 8, {7, 7}},
    {"runs of each key", 1, {0, 255}, 0, false, true, {0, 0, 255, 255, 255, 1}, 8, {0, 2, 255, 3, 1}},
    {"a capacity below the source count decodes nothing", 1, {0}, 0, false, false, {5, 0, 3, 7}, 3, {}},
    {"a stream ending in a key stops at its end", 1, {0}, 0, false, false, {5, 0}, 4, {5}},
    {"a stream ending inside a count stops at its end", 1, {0}, 2, false, false, {5, 0, 1}, 4, {5}},
    {"a run past the capacity stops at the capacity", 1, {0}, 0, false, false, {0, 200}, 5, repeated(5, 0)},
    {"a key whose count does not fit is not written", 1, {0}, 0, false, true, {5, 0, 0, 7}, 2, {5}},
    {"a further pair that does not fit is not written",
     1,
     {0},
     0,
     false,
     true,
     repeated(300, 0),
     3,
     {0, 255}},
    {"nothing fits a capacity of 0", 1, {0}, 0, false, true, {5}, 0, {}},
    {"two-byte elements and counts are big-endian",
     2,
     {0x1234},
     0,
     false,
     true,
     {0x12, 0x34, 0x12, 0x34, 0xAB, 0xCD},
     4,
     {0x12, 0x34, 0, 2, 0xAB, 0xCD}},
    {"two-byte runs back",
     2,
     {0x1234},
     0,
     false,
     false,
     {0x12, 0x34, 0, 2, 0xAB, 0xCD},
     3,
     {0x12, 0x34, 0x12, 0x34, 0xAB, 0xCD}},
    {"the all-ones key of a four-byte codec",
     4,
     {0xFFFFFFFF},
     0,
     false,
     true,
     repeated(8, 0xFF),
     4,
     {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}},
    {"a four-byte count of a two-byte codec", 2, {0}, 4, false, true, repeated(6, 0), 8, {0, 0, 0, 0, 0, 3}},
};

TEST(ZKUCodecTest, RunLengthCodecsEncodeAndDecodeWithinTheirCapacity)
{
    // No expected output contains this value, so a stray write cannot hide behind it.
    constexpr unsigned char kUntouched = 0xEE;
    for (RunLengthCase const& c : kRunLengthCases)
    {
        // Names the row in each failure; without it, failures of all rows would point at the same
        // few lines.
        SCOPED_TRACE(c.what);
        std::unique_ptr<IZKUCodec> const codec(ZKUCodecFactory().createMultiKeyRLECodec(
            c.elementSize, c.keys.size(), c.keys.data(), c.countWidth, c.swap));
        // Leaves the whole test on failure, as the calls below would go through a null pointer.
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(codec->getBlockSize(), c.elementSize);
        // Room past the capacity shows that nothing is written there.
        Bytes out(c.capacity * c.elementSize + 16, kUntouched);
        // Both codec calls take the source length in elements: six bytes of a two-byte codec are
        // 3.
        unsigned int const count = static_cast<unsigned int>(c.input.size() / c.elementSize);
        unsigned int const written = c.encode ? codec->encode(out.data(), c.capacity, c.input.data(), count)
                                              : codec->decode(out.data(), c.capacity, c.input.data(), count);
        EXPECT_EQ(written, c.expected.size() / c.elementSize);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + c.expected.size()), c.expected);
        // Starts at the end of the expected bytes, not at the capacity, so it also catches a key
        // left behind without its count.
        EXPECT_EQ(Bytes(out.begin() + c.expected.size(), out.end()),
                  repeated(out.size() - c.expected.size(), kUntouched));
    }
}

TEST(ZKUCodecTest, TheFactoryMakesRunLengthCodecsOnlyForWholeElements)
{
    unsigned long const key = 0;
    ZKUCodecFactory factory;
    // Elements of one, two and four bytes work in the table above; three and eight are refused
    // with null.
    EXPECT_EQ(factory.createMultiKeyRLECodec(3, 1, &key, 0, false), nullptr);
    EXPECT_EQ(factory.createMultiKeyRLECodec(8, 1, &key, 0, false), nullptr);
    // A one-byte count would end inside a two-byte element.
    EXPECT_EQ(factory.createMultiKeyRLECodec(2, 1, &key, 1, false), nullptr);
    // Six bytes are one and a half elements of four bytes.
    EXPECT_EQ(factory.createMultiKeyRLECodec(4, 1, &key, 6, false), nullptr);
}

// Returns just the bytes written. The source length is in pixels of four bytes each, while the
// capacity is in bytes, because this codec has a block size of 1.
Bytes encodeImage(unsigned int width, unsigned int height, Bytes const& rgba, unsigned int capacity)
{
    std::unique_ptr<IZKUCodec> const codec(ZKUCodecFactory().createDXT1Codec(width, height, false));
    // The 8 spare bytes are the size of one DXT1 block, so a block written past the capacity lands
    // in them and is noticed.
    Bytes out(capacity + 8, 0xEE);
    unsigned int const written = codec->encode(out.data(), capacity, rgba.data(), width * height);
    EXPECT_EQ(Bytes(out.begin() + written, out.end()), repeated(out.size() - written, 0xEE));
    out.resize(written);
    return out;
}

// Builds the pixels row by row, with x running fastest, and asks colourAt(x, y) for each. Alpha is
// 255 throughout.
Bytes image(unsigned int width, unsigned int height, auto colourAt)
{
    Bytes rgba;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            std::array<unsigned char, 3> const rgb = colourAt(x, y);
            rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    return rgba;
}

// A block of one colour: both end points that colour in 5:6:5, little-endian, and every index 0.
Bytes oneColourBlock(unsigned int colour565)
{
    // The cast keeps the low eight bits: 0xF800 gives 00 F8, which then stands twice, once for
    // each end point.
    auto const low = static_cast<unsigned char>(colour565);
    auto const high = static_cast<unsigned char>(colour565 >> 8);
    return {low, high, low, high, 0, 0, 0, 0};
}

TEST(ZKUCodecTest, DXT1BlocksOfOneColourAndOfTwo)
{
    Bytes const plain = image(4, 4,
                              [](unsigned int, unsigned int) {
                                  return std::array<unsigned char, 3>{200, 100, 50};
                              });
    // The channels shrink to 25, 25 and 6, which pack to 0xCB26. With one colour the range is
    // zero, so the end points do not move in.
    EXPECT_EQ(encodeImage(4, 4, plain, 8), oneColourBlock((200 >> 3) << 11 | (100 >> 2) << 5 | 50 >> 3));

    // White on the left, black on the right: the end points are moved in by a sixteenth of the range
    // (to 240 and 15), white takes colour 0 and black colour 1.
    Bytes const halves = image(4, 4,
                               [](unsigned int x, unsigned int)
                               {
                                   unsigned char const v = x < 2 ? 255 : 0;
                                   return std::array<unsigned char, 3>{v, v, v};
                               });
    // Packs to 0xF79E, and c1 below to 0x0861. In DXT1 a first end point larger than the second
    // selects the mode with four colours.
    unsigned int const c0 = (240 >> 3) << 11 | (240 >> 2) << 5 | 240 >> 3;
    unsigned int const c1 = (15 >> 3) << 11 | (15 >> 2) << 5 | 15 >> 3;
    unsigned int indices = 0;
    for (unsigned int i = 0; i < 16; ++i)
    {
        // Two bits for each pixel, the first pixel lowest. A row of indices 0, 0, 1, 1 makes the
        // byte 0x50, and all four rows are alike.
        indices |= (i % 4 < 2 ? 0u : 1u) << (2 * i);
    }
    Bytes const expected = {static_cast<unsigned char>(c0),
                            static_cast<unsigned char>(c0 >> 8),
                            static_cast<unsigned char>(c1),
                            static_cast<unsigned char>(c1 >> 8),
                            static_cast<unsigned char>(indices),
                            static_cast<unsigned char>(indices >> 8),
                            static_cast<unsigned char>(indices >> 16),
                            static_cast<unsigned char>(indices >> 24)};
    EXPECT_EQ(encodeImage(4, 4, halves, 8), expected);
}

TEST(ZKUCodecTest, DXT1FillsPartialBlocksFromTheLastRowAndColumnAndStopsAtTheCapacity)
{
    // 6 x 5: red, green from column 4, blue from row 4. The right and bottom blocks are partial and
    // must not read past the image, which is exactly its size.
    Bytes const rgba = image(6, 5,
                             [](unsigned int x, unsigned int y)
                             {
                                 return x >= 4 ? std::array<unsigned char, 3>{0, 255, 0}
                                               : (y >= 4 ? std::array<unsigned char, 3>{0, 0, 255}
                                                         : std::array<unsigned char, 3>{255, 0, 0});
                             });
    Bytes expected;
    // The four blocks in order: top left red, top right green, bottom left blue, bottom right
    // green. Repeating the last row and column adds no new colour, so even the partial blocks have
    // just one.
    for (unsigned int colour : {0xF800u, 0x07E0u, 0x001Fu, 0x07E0u})
    {
        Bytes const block = oneColourBlock(colour);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    EXPECT_EQ(encodeImage(6, 5, rgba, 32), expected);
    // 15 bytes hold one whole block; the 7 left over stay untouched, since no part of a block is
    // written.
    EXPECT_EQ(encodeImage(6, 5, rgba, 15), Bytes(expected.begin(), expected.begin() + 8));
    EXPECT_EQ(encodeImage(6, 5, rgba, 0), Bytes());

    std::unique_ptr<IZKUCodec> const codec(ZKUCodecFactory().createDXT1Codec(6, 5, false));
    EXPECT_EQ(codec->getBlockSize(), 1u);
    Bytes out(64);
    // Decoding reports nothing written even for valid blocks and ample room.
    EXPECT_EQ(codec->decode(out.data(), 64, expected.data(), 32), 0u);
}
} // namespace
