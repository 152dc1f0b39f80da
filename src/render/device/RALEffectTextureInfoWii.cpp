#include "render/device/RALEffectTextureInfoWii.h"

void RALEffectTextureInfoWii::setTexture(IRALTexture* texture) const
{
    auto* const own = dynamic_cast<RALTextureWii*>(texture);
    mBound = own;
    if (own != nullptr)
    {
        own->setTexture(mMap);
    }
}

void RALEffectTextureInfoWii::setWrapMode(GXTexWrapMode wrapS, GXTexWrapMode wrapT) const
{
    if (RALTextureWii* const bound = mBound.get())
    {
        bound->setWrapMode(wrapS, wrapT);
        // Loaded again, so that the pass about to draw samples with these modes and not with those
        // the texture was loaded with (a render target's are reset by every capture).
        bound->setTexture(mMap);
    }
}
