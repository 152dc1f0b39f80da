/*
 * Copies bytes between callers' buffers and a material's block, with both directions relying on
 * the range check in at.
 */
#include "render/material/ZKRMaterialParamDataBlock.h"

#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <algorithm>
#include <cstring>

unsigned char* ZKRMaterialParamDataBlock::at(RALEffectParamInfo const& param) const
{
    // Comparing with the space left avoids a sum that could wrap, and testing the offset first
    // keeps the subtraction from wrapping. In a block of 16, offset 12 with size 8 is refused
    // because 8 exceeds 4.
    if (data == nullptr || param.getOffset() > size || param.getSize() > size - param.getOffset())
    {
        return nullptr;
    }
    return data + param.getOffset();
}

void ZKRMaterialParamDataBlock::write(RALEffectParamInfo const& param, void const* bytes,
                                      unsigned int count) const
{
    unsigned char* const target = at(param);
    if (target != nullptr && bytes != nullptr)
    {
        // A shorter count leaves the rest of the parameter as it was.
        std::memcpy(target, bytes, std::min(count, param.getSize()));
    }
}

void ZKRMaterialParamDataBlock::read(RALEffectParamInfo const& param, ZKRMaterialParamValue& value) const
{
    unsigned char const* const source = at(param);
    if (source == nullptr || value.data == nullptr || value.size < param.getSize())
    {
        value.size = 0;
        return;
    }
    std::memcpy(value.data, source, param.getSize());
    value.size = param.getSize();
}
