/*
 * Moves bytes between a material value and one effect parameter without converting them.
 * linkToEffectParams has to run first, as it sets the parameter the other methods work on. The
 * semantic passed to them is ignored, because the translator serves just the one it was built
 * with.
 */
#include "render/material/ZKRPassThroughParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRLinkedParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"

void ZKRPassThroughParamTranslator::applyParam(RALEffectSemantic const&,
                                               ZKRMaterialParamConstValue const& value,
                                               ZKRMaterialParamDataBlock const& block) const
{
    if (mParam != nullptr)
    {
        block.write(*mParam, value.data, value.size);
    }
}

void ZKRPassThroughParamTranslator::getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                                                  ZKRMaterialParamDataBlock const& block) const
{
    // Without a link the caller's value is not touched.
    if (mParam != nullptr)
    {
        block.read(*mParam, value);
    }
}

void ZKRPassThroughParamTranslator::linkToEffectParams(ZKREffect& effect)
{
    mEffect = &effect;
    // Replaces any earlier link; if nothing is found, the translator becomes unlinked and its
    // methods do nothing or give false or 0.
    mParam = ZKRLinkedParam::find(effect, mPlatformSemantic);
}

bool ZKRPassThroughParamTranslator::isActive(RALEffectSemantic const&) const
{
    return mParam != nullptr && mParam->isActive();
}

unsigned int ZKRPassThroughParamTranslator::getSize(RALEffectSemantic const&) const
{
    return mParam != nullptr ? mParam->getSize() : 0;
}

IZKRParamTranslator* ZKRPassThroughParamTranslator::clone() const
{
    // The copy keeps the link, so it writes to the same effect's parameter until it is linked to
    // another.
    return new (kCloneBucket) ZKRPassThroughParamTranslator(*this);
}
