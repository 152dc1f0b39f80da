/*
 * Builds a texture palette file in memory: a 64-byte head of big-endian fields, then the encoded
 * texels. The buffer gets its full size once, write fills the head at absolute offsets through
 * put16 and put32, and the encoder for the format then writes straight into the space behind it. A
 * caller can get the format from its name through formatFromName first.
 */
#include "TPLFileWriter.h"

#include "CMPREncoder.h"

#include "console/GXTexels.h"
#include "console/TPL.h"

namespace
{
// The file header and the one image-table entry come first; the image header follows, and the
// texels start on the next 32-byte boundary.
constexpr u32 kImageHeaderOffset = 20;
// The image header takes 36 bytes, so it ends at 20 + 36 = 56, which rounds up to 64.
constexpr u32 kDataOffset = 64;

void put16(std::vector<u8>& file, u32 at, u32 value)
{
    file[at] = static_cast<u8>(value >> 8);
    file[at + 1] = static_cast<u8>(value);
}

// put16 keeps just the low 16 bits, so the low half needs no mask: 0x12345678 is stored as 12 34
// 56 78.
void put32(std::vector<u8>& file, u32 at, u32 value)
{
    put16(file, at, value >> 16);
    put16(file, at + 2, value);
}
} // namespace

// The match is exact and case-sensitive; on false, format keeps the value it had.
bool TPLFileWriter::formatFromName(std::string const& name, GXTexFmt& format)
{
    struct Entry
    {
        char const* name;
        GXTexFmt format;
    };
    static constexpr Entry kFormats[] = {{"rgba8", GX_TF_RGBA8},
                                         {"rgb5a3", GX_TF_RGB5A3},
                                         {"cmpr", GX_TF_CMPR},
                                         {"i8", GX_TF_I8},
                                         {"ia8", GX_TF_IA8}};
    for (Entry const& entry : kFormats)
    {
        if (name == entry.name)
        {
            format = entry.format;
            return true;
        }
    }
    return false;
}

std::vector<u8> TPLFileWriter::write(TexImage const& image, GXTexFmt format)
{
    // The vector starts zeroed, which fills the head's unwritten fields and the gap before the
    // texels.
    std::vector<u8> file(kDataOffset + gxTexelBytes(format, image.width, image.height));
    put32(file, 0, kTPLMagic);
    put32(file, 4, 1);
    // The image table starts at byte 12, right behind this field; its entry is the image header's
    // offset and 0 for no palette.
    put32(file, 8, 12);
    put32(file, 12, kImageHeaderOffset);
    put32(file, 16, 0);
    u32 const header = kImageHeaderOffset;
    put16(file, header, image.height);
    put16(file, header + 2, image.width);
    put32(file, header + 4, format);
    put32(file, header + 8, kDataOffset);
    put32(file, header + 12, GX_REPEAT);
    put32(file, header + 16, GX_REPEAT);
    put32(file, header + 20, GX_LINEAR);
    put32(file, header + 24, GX_LINEAR);
    // Level-of-detail bias 0.0, no edge LOD, levels 0 to 0, packed: all zero bytes.
    u8* const texels = file.data() + kDataOffset;
    if (format == GX_TF_CMPR)
    {
        CMPREncoder::encode(image, texels);
    }
    else
    {
        gxEncodeTexels(format, image.texels.data(), nullptr, image.width, image.height, texels);
    }
    return file;
}
