/*
 * Moves texels between a texture and the run-length data that a header describes. Both directions
 * first check the texture against the header, and both count in elements while the header keeps
 * its sizes in bytes. An encode is proved by decoding it again and comparing the result with the
 * source.
 */
#include "render/device/RALTextureCodecRLE.h"

#include "render/device/RALTextureCopier.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include <algorithm>
#include <vector>

RALTextureCodecRLE::RALTextureCodecRLE(RALTextureHeaderRLE::Header& header, ZKUCodecFactory& factory,
                                       bool flag)
    : mHeader(header),
      mpCodec(factory.createMultiKeyRLECodec(header.elementSize, header.keys.size(), header.keys.data(),
                                             header.codecParameter, flag))
{
}

RALTextureCodecRLE::~RALTextureCodecRLE() = default;

bool RALTextureCodecRLE::matches(RALTextureCopier const& texture) const
{
    // A header with no elements per texel is refused, since every count below would be zero.
    return mpCodec != nullptr && texture.CheckOkay() && texture.GetWidth() == mHeader.width &&
           texture.GetHeight() == mHeader.height && texture.GetFormat() == mHeader.surfaceFormat &&
           mHeader.getElementsPerTexel() != 0;
}

bool RALTextureCodecRLE::decodeTexture(RALTextureCopier& target) const
{
    if (!matches(target))
    {
        return false;
    }
    // With 2 elements per texel, a 64 x 64 texture wants 8192 elements; any other result from the
    // decoder is a failure.
    unsigned long const wanted = mHeader.getElementsPerTexel() * target.GetTexelCount();
    return mpCodec->decode(target.GetTexels(), static_cast<unsigned int>(wanted), mHeader.getDataPointer(),
                           static_cast<unsigned int>(mHeader.encodedSize / mHeader.elementSize)) == wanted;
}

bool RALTextureCodecRLE::encodeTexture(RALTextureCopier const& source)
{
    if (!matches(source) || mHeader.getDataPointer() == nullptr)
    {
        return false;
    }
    // The decoder takes no stream longer than what it decodes to, and the encoder stops quietly at
    // its capacity: only a whole encoding within both is a success.
    unsigned long const count = mHeader.getElementsPerTexel() * source.GetTexelCount();
    // A 1000-byte buffer of 4-byte elements holds 250, so a texture of 4096 elements gets a
    // capacity of 250.
    unsigned long const capacity = std::min(mHeader.bufferSize / mHeader.elementSize, count);
    unsigned long const written =
        mpCodec->encode(mHeader.getDataPointer(), static_cast<unsigned int>(capacity), source.GetTexels(),
                        static_cast<unsigned int>(count));
    // Must be set before decodesTo, whose decode reads the stream's length from the header. It is
    // therefore changed even when the encode then fails.
    mHeader.encodedSize = written * mHeader.elementSize;
    return written > 0 && decodesTo(source);
}

bool RALTextureCodecRLE::decodesTo(RALTextureCopier const& source) const
{
    unsigned long const bytes = mHeader.getElementsPerTexel() * source.GetTexelCount() * mHeader.elementSize;
    std::vector<unsigned char, ZKAllocator<unsigned char, eAllocBucket(28)>> decoded(bytes);
    // The scratch copy takes the source's info, so that it passes the same match against the
    // header.
    RALTextureCopier copy(source.GetInfo(), decoded.data(), source.GetPitch());
    return decodeTexture(copy) && std::equal(decoded.begin(), decoded.end(), source.GetTexels());
}
