/*
 * Moves one 16-byte row between a 64-byte light-rig value and a single parameter in a material's
 * block. linkToEffectParams has to find that parameter first; without it applyParam and
 * getParamValue change nothing and isActive is false. The semantic passed in is ignored, because
 * the row and the platform semantic are fixed for each object.
 */
#include "render/material/ZKRLightrigParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/material/ZKRLightRigOffsets.h"
#include "render/material/ZKRLinkedParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRPackedColor.h"

#include <algorithm>
#include <cstring>

using namespace ZKRLightRigOffsets;

void ZKRLightrigParamTranslator::applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const& value,
                                            ZKRMaterialParamDataBlock const& block) const
{
    // The full 64 bytes are required though one row is read, so the last row still fits: 48 + 16 =
    // 64.
    if (mParam == nullptr || value.data == nullptr || value.size < kValueSize)
    {
        return;
    }
    float row[4];
    std::memcpy(row, static_cast<unsigned char const*>(value.data) + mRowOffset, sizeof(row));
    if (mPackColor)
    {
        ZKRPackedColor::write(block, *mParam, row);
    }
    else
    {
        block.write(*mParam, row, sizeof(row));
    }
}

void ZKRLightrigParamTranslator::getParamValue(RALEffectSemantic const&, ZKRMaterialParamValue& value,
                                               ZKRMaterialParamDataBlock const& block) const
{
    if (mParam == nullptr)
    {
        return;
    }
    unsigned char const* const source = block.at(*mParam);
    if (value.data == nullptr || value.size < kValueSize || source == nullptr)
    {
        value.size = 0;
        return;
    }
    float row[4] = {};
    if (mPackColor)
    {
        ZKRPackedColor::read(block, *mParam, row);
    }
    else
    {
        // A parameter of 12 bytes fills three floats and the fourth keeps the zero set above.
        std::memcpy(row, source, std::min<unsigned int>(mParam->getSize(), sizeof(row)));
    }
    std::memcpy(static_cast<unsigned char*>(value.data) + mRowOffset, row, sizeof(row));
}

void ZKRLightrigParamTranslator::linkToEffectParams(ZKREffect& effect)
{
    // An effect without this semantic sets mParam to null, which switches off a translator linked
    // earlier.
    mParam = ZKRLinkedParam::find(effect, mPlatformSemantic);
}

bool ZKRLightrigParamTranslator::isActive(RALEffectSemantic const&) const
{
    return mParam != nullptr && mParam->isActive();
}

unsigned int ZKRLightrigParamTranslator::getSize(RALEffectSemantic const&) const
{
    return kValueSize;
}

IZKRParamTranslator* ZKRLightrigParamTranslator::clone() const
{
    // The copy takes mParam along, so it points at the same effect's parameter until it is linked
    // again.
    return new (kCloneBucket) ZKRLightrigParamTranslator(*this);
}
