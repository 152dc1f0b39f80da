/*
 * Reads a material's tint, changes it as the blend mode says and writes it back to the same
 * material, so in the modes that build on the old tint repeated calls add up.
 */
#include "entity/selection/ZKFadeMaterialOp.h"

#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"

ZKURefCountedPtr<IZKRMaterial> ZKFadeMaterialOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    if (material)
    {
        changeTint(*material);
    }
    return material;
}

void ZKFadeMaterialOp::changeTint(IZKRMaterial& material) const
{
    static RALEffectSemantic const tintColor("tintColor");
    IZKRMaterialParam* const param = material.getParam(tintColor);
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The size is checked before the read because the value object below works directly on the
    // four floats of c.
    if (param == nullptr || param->getSize() != sizeof(c))
    {
        return;
    }
    ZKRMaterialParamValue value{c, sizeof(c)};
    param->getValue(value);
    // With a channel at 0.4 and an alpha of 0.5, adding gives 0.9, multiplying 0.2 and scaling
    // 0.6. The results are not clamped.
    for (int channel = 0; channel < 3; ++channel)
    {
        switch (mBlendMode)
        {
        case kBlendAdd:
            c[channel] += mAlpha;
            break;
        case kBlendMultiply:
            c[channel] *= mAlpha;
            break;
        case kBlendScale:
            c[channel] += c[channel] * mAlpha;
            break;
        default:
            break;
        }
    }
    if (mBlendMode == kBlendReplaceAlpha)
    {
        c[3] = mAlpha;
    }
    param->setValue(ZKRMaterialParamConstValue{c, sizeof(c)});
}
