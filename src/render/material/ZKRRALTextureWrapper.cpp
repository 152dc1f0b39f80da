/*
 * Forwards a borrowed device texture to effect slots.
 */
#include "render/material/ZKRRALTextureWrapper.h"

#include "render/device/RALEffectTextureInfo.h"

namespace
{
ZKUResourceName const& wrapperName()
{
    // A static local, because the base class needs the name before any member of the wrapper
    // exists.
    static ZKUResourceName const sName(u"ZKRRALTextureWrapper");
    return sName;
}
} // namespace

ZKRRALTextureWrapper::ZKRRALTextureWrapper(IRALTexture* texture)
    : IZKRTexture(wrapperName()), mpTexture(texture)
{
}

void ZKRRALTextureWrapper::bind(RALEffectTextureInfo const& slot) const
{
    slot.setTexture(mpTexture);
}
