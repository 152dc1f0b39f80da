/*
 * Turns an image into 8-byte compressed blocks. encode walks the image in 4 x 4 blocks and finds
 * each one's place within its 32-byte tile, and encodeBlock fills it. There the opaque texels are
 * fitted with a line through their mean, the line's two ends become the stored 5:6:5 colours, and
 * each texel takes the index of the nearest palette entry.
 */
#include "CMPREncoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using Vector = std::array<float, 3>;

float channel(u32 colour, int k)
{
    return static_cast<float>((colour >> (8 * k)) & 0xFF);
}

bool transparent(u32 colour)
{
    return (colour >> 24) < 128;
}

u32 to565(Vector const& c)
{
    auto quantise = [](float value, u32 bits)
    {
        u32 const top = (1u << bits) - 1;
        // Rounds to the nearest level: 128 in 5 bits is 128 * 31 / 255 = 15.56, stored as 16.
        return static_cast<u32>(std::lround(std::clamp(value, 0.0f, 255.0f) * top / 255.0f));
    };
    return quantise(c[0], 5) << 11 | quantise(c[1], 6) << 5 | quantise(c[2], 5);
}

Vector from565(u32 v)
{
    // The top bits are repeated in the low ones so that full scale returns to 255: 5-bit 31 gives
    // 248 | 7, and 16 gives 128 | 4 = 132.
    auto widen = [](u32 value, u32 bits)
    { return static_cast<float>((value << (8 - bits)) | (value >> (2 * bits - 8))); };
    return {widen(v >> 11, 5), widen((v >> 5) & 63, 6), widen(v & 31, 5)};
}

// The direction along which the colours spread most, by power iteration on their covariance.
Vector principalAxis(std::array<Vector, 16> const& colours, int count, Vector const& mean)
{
    float covariance[3][3] = {};
    for (int i = 0; i < count; ++i)
    {
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                covariance[r][c] += (colours[i][r] - mean[r]) * (colours[i][c] - mean[c]);
            }
        }
    }
    Vector axis{1.0f, 1.0f, 1.0f};
    for (int step = 0; step < 8; ++step)
    {
        Vector next{};
        for (int r = 0; r < 3; ++r)
        {
            next[r] = covariance[r][0] * axis[0] + covariance[r][1] * axis[1] + covariance[r][2] * axis[2];
        }
        float const length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // Equal colours have no spread, and the break keeps the last axis instead of dividing by
        // zero.
        if (length < 1e-6f)
        {
            break;
        }
        axis = {next[0] / length, next[1] / length, next[2] / length};
    }
    return axis;
}

// The squared distance is enough, as results are only compared with each other.
float distance(Vector const& a, Vector const& b)
{
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

void writeBig16(u8* at, u32 value)
{
    at[0] = static_cast<u8>(value >> 8);
    at[1] = static_cast<u8>(value);
}
} // namespace

void CMPREncoder::encode(TexImage const& image, u8* out)
{
    u32 const tilesAcross = (image.width + 7) / 8;
    for (u32 by = 0; by < (image.height + 3) / 4; ++by)
    {
        for (u32 bx = 0; bx < (image.width + 3) / 4; ++bx)
        {
            // Texels past the edge repeat the last row or column.
            u32 block[16];
            for (u32 i = 0; i < 16; ++i)
            {
                block[i] = image.at(std::min(bx * 4 + i % 4, image.width - 1),
                                    std::min(by * 4 + i / 4, image.height - 1));
            }
            // Blocks go row by row inside a tile, and tiles row by row over the image: bx 3, by 1
            // lands in tile 1, block 3, at byte 32 + 24 = 56.
            std::size_t const tile = static_cast<std::size_t>(by / 2) * tilesAcross + bx / 2;
            encodeBlock(block, out + tile * 32 + ((by % 2) * 2 + bx % 2) * 8);
        }
    }
}

void CMPREncoder::encodeBlock(u32 const (&texels)[16], u8* block)
{
    std::array<Vector, 16> opaque{};
    int count = 0;
    Vector mean{};
    for (u32 texel : texels)
    {
        if (!transparent(texel))
        {
            opaque[count] = {channel(texel, 0), channel(texel, 1), channel(texel, 2)};
            for (int k = 0; k < 3; ++k)
            {
                mean[k] += opaque[count][k];
            }
            ++count;
        }
    }
    bool const threeColours = count < 16;
    // With no opaque texel both colours stay 0, and being equal they select the three-colour mode.
    u32 c0 = 0;
    u32 c1 = 0;
    if (count > 0)
    {
        for (float& m : mean)
        {
            m /= static_cast<float>(count);
        }
        Vector const axis = principalAxis(opaque, count, mean);
        float low = 0.0f;
        float high = 0.0f;
        for (int i = 0; i < count; ++i)
        {
            float const t = (opaque[i][0] - mean[0]) * axis[0] + (opaque[i][1] - mean[1]) * axis[1] +
                            (opaque[i][2] - mean[2]) * axis[2];
            low = std::min(low, t);
            high = std::max(high, t);
        }
        c0 = to565({mean[0] + axis[0] * high, mean[1] + axis[1] * high, mean[2] + axis[2] * high});
        c1 = to565({mean[0] + axis[0] * low, mean[1] + axis[1] * low, mean[2] + axis[2] * low});
    }
    // The order of the two colours chooses the mode: four colours when the first is greater.
    if (threeColours ? c0 > c1 : c0 < c1)
    {
        std::swap(c0, c1);
    }
    Vector const end0 = from565(c0);
    Vector const end1 = from565(c1);
    std::array<Vector, 4> palette{end0, end1};
    // Two equal ends select three colours even in an opaque block; its texels then choose among
    // entries 0 to 2 and never reach the transparent entry 3.
    int const colours = c0 > c1 ? 4 : 3;
    for (int k = 0; k < 3; ++k)
    {
        palette[2][k] = colours == 4 ? (2 * end0[k] + end1[k]) / 3 : (end0[k] + end1[k]) / 2;
        palette[3][k] = (end0[k] + 2 * end1[k]) / 3;
    }
    writeBig16(block, c0);
    writeBig16(block + 2, c1);
    for (u32 row = 0; row < 4; ++row)
    {
        u32 bits = 0;
        for (u32 column = 0; column < 4; ++column)
        {
            u32 const texel = texels[row * 4 + column];
            // Entry 3 is what a transparent texel keeps in three-colour mode.
            u32 best = 3;
            if (!transparent(texel) || colours == 4)
            {
                Vector const colour{channel(texel, 0), channel(texel, 1), channel(texel, 2)};
                best = 0;
                for (int k = 1; k < colours; ++k)
                {
                    // A tie keeps the lower index.
                    best = distance(colour, palette[k]) < distance(colour, palette[best]) ? k : best;
                }
            }
            // The leftmost texel takes the top two bits of the row's byte, the rightmost the
            // lowest two.
            bits |= best << (6 - 2 * column);
        }
        block[4 + row] = static_cast<u8>(bits);
    }
}
