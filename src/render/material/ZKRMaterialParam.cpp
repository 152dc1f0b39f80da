/*
 * Passes value access to the translator together with the semantic and the shared block, so the
 * translator decides how bytes are laid out.
 */
#include "render/material/ZKRMaterialParam.h"

#include "render/material/IZKRParamTranslator.h"

#include <cstring>

void ZKRMaterialParam::setValue(ZKRMaterialParamConstValue const& value)
{
    mpTranslator->applyParam(mSemantic, value, mBlock);
}

void ZKRMaterialParam::getValue(ZKRMaterialParamValue& value) const
{
    mpTranslator->getParamValue(mSemantic, value, mBlock);
}

bool ZKRMaterialParam::isActive() const
{
    return mpTranslator->isActive(mSemantic);
}

unsigned int ZKRMaterialParam::getSize() const
{
    return mpTranslator->getSize(mSemantic);
}

void ZKRMaterialParam::deepCopy(ZKRMaterialParam const& other)
{
    if (mBlock.size == other.mBlock.size)
    {
        // Parameters may share one block; memcpy must not be given overlapping memory, nor the
        // null pointer an empty block may have.
        if (mBlock.size != 0 && mBlock.data != other.mBlock.data)
        {
            std::memcpy(mBlock.data, other.mBlock.data, mBlock.size);
        }
        mpTranslator = other.mpTranslator;
        mSemantic = other.mSemantic;
        return;
    }
    // With differing sizes the value is read through other's translator and written through this
    // one's, each using its own block.
    unsigned char value[512] = {};
    ZKRMaterialParamValue out{value, sizeof value};
    other.getValue(out);
    setValue(ZKRMaterialParamConstValue{value, out.size});
}
