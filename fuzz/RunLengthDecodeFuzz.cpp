// Decodes the bytes as a run-length texture stream into texel memory of exactly its capacity, the
// way the render layer does, then checks that encoding what came out and decoding it again gives it
// back. Layout: element size (1, 2 or 4 by the byte's low two bits), count width, key count (0 to
// 3), capacity in elements (two bytes, big-endian), the keys (four bytes each, big-endian), then the
// stream.
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kHeaderBytes = 5;

std::vector<unsigned char> decodeAll(IZKUCodec& codec, unsigned int capacity, unsigned char const* stream,
                                     unsigned int count)
{
    std::vector<unsigned char> texels(std::size_t{capacity} * codec.getBlockSize());
    unsigned int const decoded = codec.decode(texels.data(), capacity, stream, count);
    if (decoded > capacity)
    {
        std::abort();
    }
    texels.resize(std::size_t{decoded} * codec.getBlockSize());
    return texels;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < kHeaderBytes)
    {
        return 0;
    }
    unsigned long const elementSizes[4] = {1, 2, 4, 3};
    unsigned long const elementSize = elementSizes[data[0] & 3];
    unsigned long const countWidth = data[1] % 9;
    unsigned long const keyCount = data[2] % 4;
    unsigned int const capacity = static_cast<unsigned int>(data[3] << 8 | data[4]);
    if (size < kHeaderBytes + 4 * keyCount)
    {
        return 0;
    }
    unsigned long keys[3] = {};
    for (unsigned long k = 0; k < keyCount; ++k)
    {
        unsigned char const* const key = data + kHeaderBytes + 4 * k;
        keys[k] = static_cast<unsigned long>(key[0]) << 24 | key[1] << 16 | key[2] << 8 | key[3];
    }
    ZKUCodecFactory factory;
    std::unique_ptr<IZKUCodec> const codec(
        factory.createMultiKeyRLECodec(elementSize, keyCount, keys, countWidth, false));
    if (codec == nullptr)
    {
        return 0;
    }
    // The stream in a buffer of its own exact size, so that a read past it is caught.
    std::size_t const offset = kHeaderBytes + 4 * keyCount;
    unsigned int const count = static_cast<unsigned int>((size - offset) / elementSize);
    std::vector<unsigned char> const stream(data + offset, data + offset + std::size_t{count} * elementSize);
    std::vector<unsigned char> const texels = decodeAll(*codec, capacity, stream.data(), count);

    // At worst every element is a lone key with its count.
    unsigned int const texelCount = static_cast<unsigned int>(texels.size() / elementSize);
    unsigned int const countElements =
        countWidth == 0 ? 1 : static_cast<unsigned int>(countWidth / elementSize);
    unsigned int const room = texelCount * (1 + countElements);
    std::vector<unsigned char> encoded(std::size_t{room} * elementSize);
    unsigned int const written = codec->encode(encoded.data(), room, texels.data(), texelCount);
    if (written > room || decodeAll(*codec, std::max(texelCount, written), encoded.data(), written) != texels)
    {
        std::abort();
    }
    return 0;
}
