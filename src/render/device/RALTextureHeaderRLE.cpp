/*
 * Reads and writes the header, keys and data of run-length texture files. Reading checks the sizes
 * against the file's length before using them, then fills a Header whose data pointer refers into
 * the file's own bytes. Writing goes the other way: a Header is set up over a temporary buffer,
 * the codec encodes the texels into it, and Header::write joins fields, keys and encoded bytes
 * into one file. The reader's format and element size rules are applied when writing too.
 */
#include "render/device/RALTextureHeaderRLE.h"

#include "core/file/ZKUBigEndian.h"
#include "render/device/RALSurfaceFormatHelper.h"
#include "render/device/RALTextureCodecRLE.h"
#include "render/device/RALTextureCopier.h"

#include "console/OS.h"

#include <algorithm>
#include <utility>

namespace
{
// Returns false so that a check can report its reason and leave in one statement.
bool refuse(char const* reason)
{
    OSReport("A run-length texture is not read: %s.\n", reason);
    return false;
}
} // namespace

bool RALTextureHeaderRLE::isRunLengthFormat(eRALSurfaceFormat format)
{
    switch (format)
    {
    case kRALSurfaceFormat_RGBA8:
    case kRALSurfaceFormat_RGB5A3:
    case kRALSurfaceFormat_A8:
    case kRALSurfaceFormat_I8:
    case kRALSurfaceFormat_IA8:
        return true;
    default:
        return false;
    }
}

unsigned long RALTextureHeaderRLE::Header::getElementsPerTexel() const
{
    // Whole division: a 4-byte texel in 2-byte elements gives 2, while an element larger than the
    // texel gives 0, which the static write takes as a refusal. The zero test keeps an unset
    // element size from dividing by zero.
    return elementSize != 0 ? RALSurfaceFormatHelper::getBytesPerTexel(surfaceFormat) / elementSize : 0;
}

bool RALTextureHeaderRLE::Buffer::getHeader(Header& header) const
{
    if (mpBytes == nullptr || mSize < kFixedBytes)
    {
        return refuse("the file is shorter than its header");
    }
    auto const field = [this](unsigned int index) { return ZKUBigEndian::read32(mpBytes + 4 * index); };
    unsigned long const keyCount = field(8);
    unsigned long const afterHeader = mSize - kFixedBytes;
    // Compared by division because 4 * keyCount could overflow for a huge count and then pass.
    // Once this holds, the subtraction below cannot go under zero.
    if (keyCount > afterHeader / 4)
    {
        return refuse("its keys run past the end of the file");
    }
    unsigned long const available = afterHeader - 4 * keyCount;
    // Everything is gathered in a local and moved out at the end, so the caller's header is
    // unchanged when a check fails.
    Header read;
    read.surfaceFormat = static_cast<eRALSurfaceFormat>(field(0));
    read.elementSize = field(1);
    read.codecParameter = field(2);
    read.width = field(3);
    read.height = field(4);
    read.bufferSize = field(6);
    read.encodedSize = field(7);
    if (read.elementSize != 1 && read.elementSize != 2 && read.elementSize != 4)
    {
        return refuse("its element size is not 1, 2 or 4");
    }
    // The raw number is compared with the format count as well as the switch, and the remainder
    // test refuses elements that do not divide a texel, such as 4-byte elements for an 8-bit
    // format.
    if (field(0) >= kRALSurfaceFormat_Count || !isRunLengthFormat(read.surfaceFormat) ||
        RALSurfaceFormatHelper::getBytesPerTexel(read.surfaceFormat) % read.elementSize != 0)
    {
        return refuse("its surface format cannot be stored in run lengths of its elements");
    }
    if (read.width == 0 || read.height == 0 || read.width > kMaxSide || read.height > kMaxSide)
    {
        return refuse("its size is empty or beyond the largest texture");
    }
    // Two comparisons give the chain encoded size <= buffer size <= bytes left after the keys, so
    // data plus either size stays inside the file.
    if (read.encodedSize > read.bufferSize || read.bufferSize > available)
    {
        return refuse("its encoded data runs past the end of the file");
    }
    read.keys.reserve(keyCount);
    for (unsigned long i = 0; i < keyCount; ++i)
    {
        read.keys.push_back(ZKUBigEndian::read32(mpBytes + kFixedBytes + 4 * i));
    }
    read.data = mpBytes + kFixedBytes + 4 * keyCount;
    header = std::move(read);
    return true;
}

std::vector<unsigned char> RALTextureHeaderRLE::Header::write() const
{
    // Two keys and 100 encoded bytes make 36 + 8 + 100 = 144 bytes.
    std::vector<unsigned char> file(kFixedBytes + 4 * keys.size() + encodedSize);
    // The encoded size is written for the buffer size as well: the file carries no spare room, and
    // getHeader refuses a buffer size larger than the bytes that follow the keys.
    unsigned long const fields[] = {static_cast<unsigned long>(surfaceFormat),
                                    elementSize,
                                    codecParameter,
                                    width,
                                    height,
                                    0,
                                    encodedSize,
                                    encodedSize,
                                    keys.size()};
    unsigned char* at = file.data();
    for (unsigned long value : fields)
    {
        ZKUBigEndian::write32(at, static_cast<unsigned int>(value));
        at += 4;
    }
    for (unsigned long key : keys)
    {
        ZKUBigEndian::write32(at, static_cast<unsigned int>(key));
        at += 4;
    }
    std::copy(data, data + encodedSize, at);
    return file;
}

bool RALTextureHeaderRLE::write(RALTextureInfo const& info, unsigned char const* texels,
                                unsigned long elementSize, std::vector<unsigned long> const& keys,
                                ZKUCodecFactory& codecs, std::vector<unsigned char>& file)
{
    Header header;
    header.surfaceFormat = info.surfaceFormat;
    header.elementSize = elementSize;
    header.width = info.width;
    header.height = info.height;
    header.keys.assign(keys.begin(), keys.end());
    if (!isRunLengthFormat(info.surfaceFormat) || header.getElementsPerTexel() == 0)
    {
        return false;
    }
    // Room for the texels unencoded. The vector must outlive header.write(), which copies the
    // encoded bytes out through header.data.
    std::vector<unsigned char> buffer(RALSurfaceFormatHelper::getBytesPerTexel(info.surfaceFormat) *
                                      info.width * static_cast<unsigned long>(info.height));
    header.bufferSize = buffer.size();
    header.data = buffer.data();
    RALTextureCodecRLE codec(header, codecs, false);
    if (!codec.encodeTexture(RALTextureCopier(info, texels, 0)))
    {
        return false;
    }
    // The encoded size is not set in this function, so the header can be written out only after
    // the codec has run on it. The caller's file is replaced on success alone.
    file = header.write();
    return true;
}
