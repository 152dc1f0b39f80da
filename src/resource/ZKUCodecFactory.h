#pragma once

class IZKUCodec;

// Makes the texture codecs; the caller owns and deletes what it gets.
class ZKUCodecFactory
{
public:
    virtual ~ZKUCodecFactory() = default;
    // A DXT1 block encoder for a width x height image: encode takes the image as R, G, B, A bytes per
    // pixel, row after row, and writes 8-byte blocks (colour 0 and colour 1 as little-endian 5:6:5,
    // then two index bits per pixel, little-endian, pixel i of the block at bits 2i), block row by
    // block row; it returns the bytes written. Null when no codec can be made.
    virtual IZKUCodec* createDXT1Codec(unsigned long width, unsigned long height, bool flag) = 0;
};
