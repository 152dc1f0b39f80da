/*
 * Compresses an image of four bytes per pixel into DXT1 blocks, one for each 4 by 4 square, row by
 * row from the top. For a block it copies the pixels out, finds two end colours from their
 * bounding box, rebuilds the palette a decoder would derive from them, and picks a palette index
 * per pixel. The fourth byte of a pixel is copied but does not affect the result. Source rows are
 * taken to be tightly packed.
 */
#include "resource/ZKUDXT1Codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr unsigned int kBlockPixels = 16;

// Red and blue keep their top 5 bits and green its top 6: 255, 128, 0 becomes 31, 32, 0, packed as
// 0xFC00.
unsigned int colour565(unsigned char const* rgb)
{
    return (rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3;
}

// Written byte by byte, so the stream has the same order on any host.
void putLittleEndian16(unsigned char* out, unsigned int value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

// The block's bounding box in red, green and blue, moved in by a sixteenth of its size on each side.
void insetBoundingBox(unsigned char const* block, unsigned char* lowest, unsigned char* highest)
{
    for (unsigned int channel = 0; channel < 3; ++channel)
    {
        unsigned char low = 255;
        unsigned char high = 0;
        for (unsigned int i = 0; i < kBlockPixels; ++i)
        {
            low = std::min(low, block[4 * i + channel]);
            high = std::max(high, block[4 * i + channel]);
        }
        // A range from 10 to 200 gives an inset of 190 / 16 = 11, so the ends become 21 and 189.
        // Ranges under 16 are not moved, and the ends can never cross.
        unsigned int const inset = (high - low) >> 4;
        lowest[channel] = static_cast<unsigned char>(low + inset);
        highest[channel] = static_cast<unsigned char>(high - inset);
    }
}

// The four colours a decoder makes of the end points, each end point widened back to 8 bits.
void buildPalette(unsigned char const* highest, unsigned char const* lowest, int palette[4][3])
{
    for (unsigned int channel = 0; channel < 3; ++channel)
    {
        unsigned int const keep = channel == 1 ? 0xFC : 0xF8;
        unsigned int const shift = channel == 1 ? 6 : 5;
        // Repeats the top bits in the low ones that 565 drops: a red of 200 keeps 200 and gains
        // 200 >> 5 = 6, giving 206. Distances are thus measured against decoded colours, not the
        // unrounded ends.
        int const c0 = static_cast<int>((highest[channel] & keep) | highest[channel] >> shift);
        int const c1 = static_cast<int>((lowest[channel] & keep) | lowest[channel] >> shift);
        palette[0][channel] = c0;
        palette[1][channel] = c1;
        palette[2][channel] = (2 * c0 + c1) / 3;
        palette[3][channel] = (c0 + 2 * c1) / 3;
    }
}

// Two bits per pixel: the nearest palette colour by the sum of channel distances, found without
// branches as the real-time method does.
unsigned int colourIndices(unsigned char const* block, int const palette[4][3])
{
    unsigned int indices = 0;
    // The index is signed so that the loop can end below zero. Pixel 0 lands in the lowest two
    // bits.
    for (int i = kBlockPixels - 1; i >= 0; --i)
    {
        int d[4];
        for (unsigned int c = 0; c < 4; ++c)
        {
            d[c] = std::abs(block[4 * i] - palette[c][0]) + std::abs(block[4 * i + 1] - palette[c][1]) +
                   std::abs(block[4 * i + 2] - palette[c][2]);
        }
        unsigned int const b0 = d[0] > d[3];
        unsigned int const b1 = d[1] > d[2];
        unsigned int const b2 = d[0] > d[2];
        unsigned int const b3 = d[1] > d[3];
        unsigned int const b4 = d[2] > d[3];
        // The high bit is set when colour 2 or colour 3 beats both end colours; the low bit is set
        // when colour 3 beats colours 0 and 2. Distances 90, 10, 60, 30 set b0, b2 and b4, so just
        // x2 is 1 and the index is 1, the nearest.
        unsigned int const x0 = b1 & b2;
        unsigned int const x1 = b0 & b3;
        unsigned int const x2 = b0 & b4;
        indices |= (x2 | (x0 | x1) << 1) << (2 * i);
    }
    return indices;
}
} // namespace

ZKUDXT1Codec::ZKUDXT1Codec(unsigned int width, unsigned int height) : mWidth(width), mHeight(height) {}

// Returns the bytes written. The source size is not checked, so src must hold width * height * 4
// bytes. A 10 by 6 image takes 3 by 2 blocks, as partial squares at the edges count as whole ones.
unsigned int ZKUDXT1Codec::encode(void* dst, unsigned int dstCapacity, void const* src, unsigned int)
{
    auto* const out = static_cast<unsigned char*>(dst);
    auto const* const image = static_cast<unsigned char const*>(src);
    unsigned char block[4 * kBlockPixels];
    unsigned int written = 0;
    for (unsigned int y = 0; y < mHeight; y += 4)
    {
        for (unsigned int x = 0; x < mWidth; x += 4)
        {
            // Stops at the last whole block that fits. The subtraction cannot wrap, because
            // written grows just after this check has passed.
            if (dstCapacity - written < kBlockBytes)
            {
                return written;
            }
            copyBlock(image, x, y, block);
            encodeBlock(block, out + written);
            written += kBlockBytes;
        }
    }
    return written;
}

// Encoding is the one direction supported; a decode writes nothing and reports 0 bytes.
unsigned int ZKUDXT1Codec::decode(void*, unsigned int, void const*, unsigned int)
{
    return 0;
}

void ZKUDXT1Codec::copyBlock(unsigned char const* image, unsigned int x, unsigned int y,
                             unsigned char* block) const
{
    std::size_t const stride = std::size_t{mWidth} * 4;
    for (unsigned int row = 0; row < 4; ++row)
    {
        // Rows and columns past the edge repeat the last real one: at width 10, the block at x = 8
        // takes columns 8, 9, 9, 9. This keeps reads inside the image and adds no foreign colours
        // to the bounding box.
        unsigned char const* const line = image + std::min(y + row, mHeight - 1) * stride;
        for (unsigned int column = 0; column < 4; ++column)
        {
            std::memcpy(block + 16 * row + 4 * column,
                        line + std::size_t{std::min(x + column, mWidth - 1)} * 4, 4);
        }
    }
}

void ZKUDXT1Codec::encodeBlock(unsigned char const* block, unsigned char* out)
{
    unsigned char lowest[3];
    unsigned char highest[3];
    insetBoundingBox(block, lowest, highest);
    // The higher end goes first, since a decoder uses the four-colour palette when the first value
    // is greater than the second. If both pack to the same value, the four palette entries here
    // are equal and every index comes out 0, which decodes correctly in the other mode too.
    putLittleEndian16(out, colour565(highest));
    putLittleEndian16(out + 2, colour565(lowest));
    int palette[4][3];
    buildPalette(highest, lowest, palette);
    unsigned int const indices = colourIndices(block, palette);
    putLittleEndian16(out + 4, indices & 0xFFFF);
    putLittleEndian16(out + 6, indices >> 16);
}
