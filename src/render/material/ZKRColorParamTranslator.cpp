/*
 * Moves a colour between four floats and its packed effect parameter, with ZKRPackedColor doing
 * the conversion both ways. The parameter is looked up by platform semantic when the translator is
 * linked; while there is none, applying and reading do nothing and the translator is inactive.
 */
#include "render/material/ZKRColorParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRLinkedParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRPackedColor.h"

#include <cstring>

void ZKRColorParamTranslator::applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const& value,
                                         ZKRMaterialParamDataBlock const& block) const
{
    if (mParam == nullptr || value.data == nullptr || value.size < kValueSize)
    {
        return;
    }
    float rgba[4];
    std::memcpy(rgba, value.data, sizeof(rgba));
    ZKRPackedColor::write(block, *mParam, rgba);
}

void ZKRColorParamTranslator::getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                                            ZKRMaterialParamDataBlock const& block) const
{
    if (mParam == nullptr)
    {
        return;
    }
    float rgba[4];
    // The order matters: the parameter is unpacked only once the buffer is known to be large
    // enough. Unpacking goes to a local array, so a failed read leaves the caller's bytes alone.
    if (value.data == nullptr || value.size < kValueSize || !ZKRPackedColor::read(block, *mParam, rgba))
    {
        value.size = 0;
        return;
    }
    std::memcpy(value.data, rgba, sizeof(rgba));
}

void ZKRColorParamTranslator::linkToEffectParams(ZKREffect& effect)
{
    // Replaces any earlier link, also with null when this effect has no such parameter.
    mParam = ZKRLinkedParam::find(effect, mPlatformSemantic);
}

bool ZKRColorParamTranslator::isActive(RALEffectSemantic const&) const
{
    return mParam != nullptr && mParam->isActive();
}

IZKRParamTranslator* ZKRColorParamTranslator::clone() const
{
    return new (kCloneBucket) ZKRColorParamTranslator(*this);
}
