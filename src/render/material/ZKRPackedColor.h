#pragma once

class RALEffectParamInfo;
struct ZKRMaterialParamDataBlock;

// A colour parameter of four packed bytes, written from and read as four floats.
namespace ZKRPackedColor
{
void write(ZKRMaterialParamDataBlock const& block, RALEffectParamInfo const& param, float const* rgba);
// False, leaving rgba, when the block cannot hold the parameter.
bool read(ZKRMaterialParamDataBlock const& block, RALEffectParamInfo const& param, float* rgba);
} // namespace ZKRPackedColor
