#pragma once

// A codec over plain memory: it knows nothing of textures, files or devices. Capacities, counts and
// results are in elements of getBlockSize() bytes.
class IZKUCodec
{
public:
    virtual ~IZKUCodec() = default;
    virtual unsigned int getBlockSize() const = 0;
    // Each returns the number of elements written; 0 when nothing could be. Nothing is ever written
    // past the capacity.
    virtual unsigned int encode(void* dst, unsigned int dstCapacity, void const* src,
                                unsigned int srcCount) = 0;
    virtual unsigned int decode(void* dst, unsigned int dstCapacity, void const* src,
                                unsigned int srcCount) = 0;
};
