#pragma once
#include "render/material/IZKRParamTranslator.h"

class RALEffectParamInfo;

// Turns an offset of two floats into the eight texture-generation matrices that sample the eight
// neighbours of a texel.
class ZKRBlurUVTranslator : public IZKRParamTranslator
{
public:
    static constexpr unsigned int kNumMatrices = 8;
    static constexpr unsigned int kMatrixSize = 64;

    explicit ZKRBlurUVTranslator(float scale) : mScale(scale) {}

    // A value shorter than two floats is refused.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // The absolute x and y translation of matrix 0, then 0, 0; a buffer shorter than four floats
    // gets size 0 and nothing else.
    void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override;
    // Matrices 0 to 7: "GXTexGenMtx[0]" to "GXTexGenMtx[7]".
    void linkToEffectParams(ZKREffect& effect) override;
    bool isActive(RALEffectSemantic const& semantic) const override;
    unsigned int getSize(RALEffectSemantic const&) const override { return 16; }
    IZKRParamTranslator* clone() const override;

    // Writes the identity matrix with translation (x, y, 0) at linked matrix n, never past it.
    void writeMatrix(ZKRMaterialParamDataBlock const& block, unsigned int n, float x, float y) const;

private:
    float mScale;
    RALEffectParamInfo const* mParams[kNumMatrices] = {};
};
