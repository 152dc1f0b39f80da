#pragma once
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRParamTranslator.h"

class RALEffectParamInfo;

// Copies a value unchanged into the effect parameter of its platform semantic.
class ZKRPassThroughParamTranslator : public IZKRParamTranslator
{
public:
    explicit ZKRPassThroughParamTranslator(RALEffectSemantic const& platformSemantic)
        : mPlatformSemantic(platformSemantic)
    {
    }

    // Copies the value's bytes, at most the parameter's size.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // The parameter's bytes, when the buffer holds them all.
    void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override;
    void linkToEffectParams(ZKREffect& effect) override;
    bool isActive(RALEffectSemantic const& semantic) const override;
    // The parameter's size; 0 unlinked.
    unsigned int getSize(RALEffectSemantic const& semantic) const override;
    IZKRParamTranslator* clone() const override;

private:
    ZKREffect* mEffect = nullptr;
    RALEffectParamInfo const* mParam = nullptr;
    RALEffectSemantic mPlatformSemantic;
};
