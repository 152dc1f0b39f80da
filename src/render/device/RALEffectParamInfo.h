#pragma once
#include "render/device/RALEffectSemantic.h"

class IRALEffect;

// Where one effect parameter lives in the effect's parameter block, known by its semantic.
class RALEffectParamInfo
{
public:
    RALEffectParamInfo(RALEffectSemantic const& semantic, unsigned int offset, unsigned int size)
        : mSemantic(semantic), mOffset(offset), mSize(size)
    {
    }
    virtual ~RALEffectParamInfo() = default;
    // The value in the effect's block from value (size bytes).
    virtual void setDirectValue(IRALEffect& effect, unsigned char const* value) const = 0;
    // The value from a material's block, which has the effect's layout.
    virtual void setMaterialValue(IRALEffect& effect, unsigned char const* materialBlock) const = 0;
    // Fills this parameter's range of block (laid out as the effect's) with its default.
    virtual void getDefaultValue(IRALEffect& effect, unsigned char* block) const = 0;
    virtual void updateActiveState(IRALEffect& effect) = 0;

    RALEffectSemantic const& getSemantic() const { return mSemantic; }
    unsigned int getOffset() const { return mOffset; }
    unsigned int getSize() const { return mSize; }
    bool isActive() const { return mActive; }

protected:
    RALEffectSemantic mSemantic;
    unsigned int mOffset;
    unsigned int mSize;
    bool mActive = true;
};
