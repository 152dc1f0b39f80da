#pragma once
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRParamTranslator.h"

class RALEffectParamInfo;

// Passes one row of the renderer's 64-byte light-rig value on to one effect parameter, packed
// into four bytes or as four floats.
class ZKRLightrigParamTranslator : public IZKRParamTranslator
{
public:
    // rowOffset: the row's byte offset in the value, 0, 16, 32 or 48.
    ZKRLightrigParamTranslator(RALEffectSemantic const& platformSemantic, unsigned int rowOffset,
                               bool packColor)
        : mPlatformSemantic(platformSemantic), mRowOffset(rowOffset), mPackColor(packColor)
    {
    }

    // A value shorter than the whole light rig is refused.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // Writes the row of a whole light-rig buffer, leaving the other rows; a shorter buffer gets
    // size 0 and nothing else.
    void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override;
    void linkToEffectParams(ZKREffect& effect) override;
    bool isActive(RALEffectSemantic const& semantic) const override;
    unsigned int getSize(RALEffectSemantic const& semantic) const override;
    IZKRParamTranslator* clone() const override;

    unsigned int getRowOffset() const { return mRowOffset; }
    bool getPackColor() const { return mPackColor; }

private:
    RALEffectSemantic mPlatformSemantic;
    unsigned int mRowOffset;
    RALEffectParamInfo const* mParam = nullptr;
    bool mPackColor;
};
