#pragma once
#include "core/math/ZKUSafeHandledPtr.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALTextureWii.h"

#include "console/GX.h"

// A texture slot of the console's effect: loads into the GX texture map of the slot's position and
// keeps a weak pointer to the texture last bound. Copies share that texture.
class RALEffectTextureInfoWii : public RALEffectTextureInfo
{
public:
    RALEffectTextureInfoWii(RALEffectSemantic const& semantic, ZKUnicodeStringToken const& defaultName,
                            unsigned int index)
        : RALEffectTextureInfo(semantic, defaultName, index), mMap(static_cast<GXTexMapID>(index))
    {
    }

    void updateActiveState(IRALEffect&) override { mActive = true; }
    // A texture not made by this device leaves the slot unbound.
    void setTexture(IRALTexture* texture) const override;
    // Applies to the bound texture, if it is still alive, and loads it into the slot's map again.
    void setWrapMode(GXTexWrapMode wrapS, GXTexWrapMode wrapT) const;

    GXTexMapID getTexMap() const { return mMap; }
    RALTextureWii* getBoundTexture() const { return mBound.get(); }

private:
    GXTexMapID mMap;
    mutable ZKUSafeHandledPtr<RALTextureWii> mBound;
};
