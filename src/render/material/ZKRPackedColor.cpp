/*
 * Converts a colour between four floats and the four packed bytes kept in a parameter block. Both
 * directions go through a small byte array and use the matching Wii pack and unpack calls, so byte
 * order is settled in the packer alone.
 */
#include "render/material/ZKRPackedColor.h"

#include "core/platform/PALColorPacker.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRMaterialParamDataBlock.h"

#include <algorithm>
#include <cstring>

void ZKRPackedColor::write(ZKRMaterialParamDataBlock const& block, RALEffectParamInfo const& param,
                           float const* rgba)
{
    unsigned char bytes[4];
    PALColorPacker::packRGBAWii(rgba, bytes);
    block.write(param, bytes, sizeof(bytes));
}

bool ZKRPackedColor::read(ZKRMaterialParamDataBlock const& block, RALEffectParamInfo const& param,
                          float* rgba)
{
    unsigned char const* const source = block.at(param);
    if (source == nullptr)
    {
        return false;
    }
    // Zeroed because a parameter may be shorter than four bytes: with a size of 3, the fourth byte
    // stays 0. A longer one gives only its first four.
    unsigned char bytes[4] = {};
    std::memcpy(bytes, source, std::min(param.getSize(), 4u));
    PALColorPacker::unpackRGBAWii(bytes, rgba);
    return true;
}
