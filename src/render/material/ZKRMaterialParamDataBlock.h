#pragma once

class RALEffectParamInfo;
struct ZKRMaterialParamValue;

// A material's copy of its effect's parameter bytes. Every access goes through the parameter's
// record and stays inside both the parameter and the block, whatever layout the block has.
struct ZKRMaterialParamDataBlock
{
    unsigned char* data = nullptr;
    unsigned int size = 0;

    // The parameter's bytes; null when the parameter does not lie wholly inside the block.
    unsigned char* at(RALEffectParamInfo const& param) const;
    // Copies the smaller of size and the parameter's size from bytes to the parameter.
    void write(RALEffectParamInfo const& param, void const* bytes, unsigned int size) const;
    // Copies the parameter's bytes into the buffer and sets its size to them; a buffer too small
    // for them is left untouched with its size set to 0.
    void read(RALEffectParamInfo const& param, ZKRMaterialParamValue& value) const;
};
