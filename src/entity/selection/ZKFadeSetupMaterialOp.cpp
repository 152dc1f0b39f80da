/*
 * Clones a material before changing it, so that other users of the original keep their look, and
 * returns the clone. The tint change is inherited and uses the alpha and blend mode taken from the
 * fade at construction. Blend states are touched only when alpha is replaced, since the other
 * modes change just the colour channels.
 */
#include "entity/selection/ZKFadeSetupMaterialOp.h"

#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"

namespace
{
void setInt(IZKRMaterial& material, RALEffectSemantic const& semantic, int value)
{
    if (IZKRMaterialParam* const param = material.getParam(semantic))
    {
        param->setValue(ZKRMaterialParamConstValue{&value, sizeof(value)});
    }
}
} // namespace

ZKURefCountedPtr<IZKRMaterial> ZKFadeSetupMaterialOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    ZKURefCountedPtr<IZKRMaterial> const copy = material ? material->clone() : nullptr;
    if (!copy)
    {
        return material;
    }
    changeTint(*copy);
    if (getBlendMode() == kBlendReplaceAlpha)
    {
        enableAlphaBlending(*copy);
        disableAlphaTesting(*copy);
    }
    return copy;
}

void ZKFadeSetupMaterialOp::enableAlphaBlending(IZKRMaterial& material)
{
    static RALEffectSemantic const alphaBlendEnable("alphaBlendEnable");
    static RALEffectSemantic const srcBlend("SrcBlend");
    static RALEffectSemantic const destBlend("DestBlend");
    // Weights the entity by its alpha and the background by the rest: at alpha 0.25, a quarter
    // entity and three quarters background.
    int const kBlendSrcAlpha = 5;
    int const kBlendInvSrcAlpha = 6;
    setInt(material, alphaBlendEnable, 1);
    setInt(material, srcBlend, kBlendSrcAlpha);
    setInt(material, destBlend, kBlendInvSrcAlpha);
}

// With the test left on, a faint entity's pixels could be discarded before they are blended.
void ZKFadeSetupMaterialOp::disableAlphaTesting(IZKRMaterial& material)
{
    static RALEffectSemantic const alphaTestEnable("alphaTestEnable");
    setInt(material, alphaTestEnable, 0);
}
