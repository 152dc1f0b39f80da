#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/device/eRALSurfaceFormat.h"

#include <vector>

class ZKUCodecFactory;
struct RALTextureInfo;

// The header of a run-length texture file ("rlet"): nine big-endian 32-bit numbers (surface format,
// element size, codec parameter, width, height, unused, buffer size, encoded size, key count), the
// keys, then the encoded data (docs/texture-tool.md). Files are outside input: a header is only
// made of bytes that hold a whole, consistent one.
class RALTextureHeaderRLE
{
public:
    static constexpr unsigned long kFixedBytes = 36;
    // The hardware's largest texture side.
    static constexpr unsigned int kMaxSide = 1024;

    struct Header
    {
        eRALSurfaceFormat surfaceFormat = kRALSurfaceFormat_None;
        // The codec's unit: 1, 2 or 4 bytes.
        unsigned long elementSize = 0;
        // Handed to the codec factory as it is.
        unsigned long codecParameter = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        // Room for encoded data at the data pointer, in bytes.
        unsigned long bufferSize = 0;
        unsigned long encodedSize = 0;
        std::vector<unsigned long, ZKAllocator<unsigned long, eAllocBucket(28)>> keys;
        unsigned char* data = nullptr;

        unsigned char* getDataPointer() const { return data; }
        // Bytes per texel of the format divided by the element size.
        unsigned long getElementsPerTexel() const;
        // The whole file: header, keys and the encoded bytes.
        std::vector<unsigned char> write() const;
    };

    // Wraps the bytes of a file, which outlive every header read from them.
    class Buffer
    {
    public:
        Buffer(unsigned char* bytes, unsigned long size) : mpBytes(bytes), mSize(size) {}
        // False, with the reason on the report, for bytes too short for the header and its keys, an
        // element size other than 1, 2 or 4, a format the run-length form cannot hold, a side of 0 or
        // above the hardware's largest, or buffer and encoded sizes beyond the file.
        bool getHeader(Header& header) const;

    private:
        unsigned char* mpBytes;
        unsigned long mSize;
    };

    // The whole file of texels of a texture described by info (laid out as the device keeps them),
    // encoded by the engine's run-length codec over elements of elementSize bytes with the keys;
    // false when the format cannot be stored so or the encoding is not whole.
    static bool write(RALTextureInfo const& info, unsigned char const* texels, unsigned long elementSize,
                      std::vector<unsigned long> const& keys, ZKUCodecFactory& codecs,
                      std::vector<unsigned char>& file);

    // Whether texels of the format are stored whole bytes each, as the device locks them, so that a
    // run-length stream can hold them.
    static bool isRunLengthFormat(eRALSurfaceFormat format);
};
