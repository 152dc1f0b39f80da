#pragma once
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRParamTranslator.h"

class RALEffectParamInfo;

// Packs a colour of four floats into the four bytes of its effect parameter.
class ZKRColorParamTranslator : public IZKRParamTranslator
{
public:
    static constexpr unsigned int kValueSize = 16;

    explicit ZKRColorParamTranslator(RALEffectSemantic const& platformSemantic)
        : mPlatformSemantic(platformSemantic)
    {
    }

    // A value shorter than four floats is refused.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // Four floats; a buffer shorter than that gets size 0 and nothing else.
    void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override;
    void linkToEffectParams(ZKREffect& effect) override;
    bool isActive(RALEffectSemantic const& semantic) const override;
    unsigned int getSize(RALEffectSemantic const&) const override { return kValueSize; }
    IZKRParamTranslator* clone() const override;

private:
    RALEffectSemantic mPlatformSemantic;
    RALEffectParamInfo const* mParam = nullptr;
};
