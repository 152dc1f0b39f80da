/*
 * Holds what identifies a texture slot, its semantic, default texture name and index, and leaves
 * binding to the derived class. The identity is set once by the constructor, and the class offers
 * no setters for it.
 */
#pragma once
#include "core/string/ZKUnicodeStringToken.h"
#include "render/device/RALEffectSemantic.h"

class IRALEffect;
class IRALTexture;

// One named texture slot of an effect.
class RALEffectTextureInfo
{
public:
    RALEffectTextureInfo(RALEffectSemantic const& semantic, ZKUnicodeStringToken const& defaultName,
                         unsigned int index)
        : mSemantic(semantic), mDefaultName(defaultName), mIndex(index)
    {
    }
    virtual ~RALEffectTextureInfo() = default;
    virtual void updateActiveState(IRALEffect& effect) = 0;
    // Binds texture to the slot; null unbinds.
    virtual void setTexture(IRALTexture* texture) const = 0;

    RALEffectSemantic const& getSemantic() const { return mSemantic; }
    ZKUnicodeStringToken const& getDefaultName() const { return mDefaultName; }
    unsigned int getIndex() const { return mIndex; }
    bool isActive() const { return mActive; }

protected:
    RALEffectSemantic mSemantic;
    ZKUnicodeStringToken mDefaultName;
    unsigned int mIndex;
    // A slot starts inactive, unlike a parameter, and stays so until a derived class's
    // updateActiveState sets it.
    bool mActive = false;
};
