/*
 * Copies one parameter's bytes between a caller's block and the effect's, using the offset and
 * size held in the base class.
 */
#include "render/device/RALEffectParamInfoWii.h"

#include "render/device/RALEffectWii.h"

void RALEffectParamInfoWii::setDirectValue(IRALEffect& effect, unsigned char const* value) const
{
    if (mActive)
    {
        static_cast<RALEffectWii&>(effect).setValue(mOffset, value, mSize);
    }
}

void RALEffectParamInfoWii::setMaterialValue(IRALEffect& effect, unsigned char const* materialBlock) const
{
    // A material block covers all parameters, so the offset is added here; setDirectValue expects
    // a pointer to the value itself.
    setDirectValue(effect, materialBlock + mOffset);
}

void RALEffectParamInfoWii::getDefaultValue(IRALEffect& effect, unsigned char* block) const
{
    static_cast<RALEffectWii&>(effect).getDefaultValue(mOffset, block + mOffset, mSize);
}
