#pragma once
#include "resource/IZKUCodec.h"

// Compresses a width x height image of R, G, B, A bytes per pixel, row after row, into DXT1 blocks:
// per 4 x 4 block, block row by block row from the top and left to right, 8 bytes: colour 0 and
// colour 1 as little-endian 5:6:5, then two index bits per pixel, little-endian, pixel
// i = 4 x row + column at bits 2i. Colour 0 is the block's upper end point, so a decoder takes the
// four-colour mode whenever the end points differ. Alpha is ignored. Sides that are not multiples of
// 4 give partial blocks at the right and bottom, filled by repeating the last column and row.
// Capacities and results are in bytes; decoding is not offered.
class ZKUDXT1Codec : public IZKUCodec
{
public:
    ZKUDXT1Codec(unsigned int width, unsigned int height);

    unsigned int getBlockSize() const override { return 1; }
    // Writes whole blocks while they fit the capacity and returns the bytes written. The source holds
    // the whole image; its count is not used.
    unsigned int encode(void* dst, unsigned int dstCapacity, void const* src, unsigned int srcCount) override;
    // Not supported: 0.
    unsigned int decode(void* dst, unsigned int dstCapacity, void const* src, unsigned int srcCount) override;

    static constexpr unsigned int kBlockBytes = 8;

private:
    // Copies the 4 x 4 pixels whose top left corner is (x, y), clamped to the image.
    void copyBlock(unsigned char const* image, unsigned int x, unsigned int y, unsigned char* block) const;
    static void encodeBlock(unsigned char const* block, unsigned char* out);

    unsigned int mWidth;
    unsigned int mHeight;
};
