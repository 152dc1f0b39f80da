#pragma once

class IZKUCodec;

// Makes the texture codecs (bucket 13); the caller owns and deletes what it gets. The operations
// are virtual so that a device can be handed another maker.
class ZKUCodecFactory
{
public:
    virtual ~ZKUCodecFactory() = default;
    // A DXT1 block encoder for a width x height image (see ZKUDXT1Codec); the flag has no effect.
    // Null when no memory could be had.
    virtual IZKUCodec* createDXT1Codec(unsigned long width, unsigned long height, bool flag);
    // A run-length codec over elements of 1, 2 or 4 bytes with the given keys (not copied; they must
    // outlive the codec). Its counts are one element wide, unless swap is set or countWidth is
    // neither 0 nor the element size: then they are countWidth bytes (the element size when 0).
    // Null for any other element size, for a count width that is not a whole number of elements, or
    // when no memory could be had.
    virtual IZKUCodec* createMultiKeyRLECodec(unsigned long elementSize, unsigned long keyCount,
                                              unsigned long const* keys, unsigned long countWidth, bool swap);
};
