// Reads the bytes as a texture palette file and decodes every image that binds.
#include "console/GXTexels.h"
#include "console/TPL.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // The bytes are declared before the palette, so they outlive it and the image data read below.
    std::vector<u8> const bytes(data, data + size);
    TPLPalette palette;
    if (!TPLBind(&palette, bytes.data(), static_cast<u32>(bytes.size())))
    {
        return 0;
    }
    // At most 16 images are decoded, whatever count the file claims.
    for (u32 id = 0; id < palette.numDescriptors && id < 16; ++id)
    {
        TPLDescriptor const* descriptor = TPLGet(&palette, id);
        if (descriptor == nullptr)
        {
            continue;
        }
        TPLHeader const& header = *descriptor->textureHeader;
        // The product is taken in 64 bits so that a large size can't wrap under the limit: 1024 by
        // 1024 passes, 1024 by 1025 is skipped.
        if (static_cast<u64>(header.width) * header.height <= (1u << 20))
        {
            std::vector<u32> colors(static_cast<std::size_t>(header.width) * header.height);
            gxDecodeTexels(header.format, static_cast<u8 const*>(header.data), header.width, header.height,
                           colors.data());
        }
    }
    return 0;
}
