/*
 * Builds the two kinds of texture this renderer starts from. A resource gets only a named shell,
 * whose device texture comes later, while procedural textures and render targets are described
 * first and then given their device texture at once. Either way the object is held by a counted
 * pointer, so one whose device texture fails is dropped on return.
 */
#include "render/material/ZKRTextureFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRRenderTarget.h"

namespace
{
constexpr eAllocBucket kProceduralBucket = static_cast<eAllocBucket>(41);
}

ZKUResourceName const& ZKRTextureFactory::getProceduralName()
{
    // Built on the first call; later calls return the same object, so the reference stays valid.
    static ZKUResourceName const sName(u"_proceduraltexture_");
    return sName;
}

ZKURefCountedPtr<IZKUResource> ZKRTextureFactory::create(ZKUResourceName const& name, eAllocBucket bucket)
{
    return new (bucket) ZKRTexture(name);
}

ZKURefCountedPtr<IZKRTexture> ZKRTextureFactory::create(unsigned int width, unsigned int height,
                                                        unsigned int mipCount, eRALSurfaceFormat format,
                                                        bool dynamic, bool formatFlag) const
{
    RALTextureInfo info;
    info.width = width;
    info.height = height;
    info.mipCount = mipCount;
    info.surfaceFormat = format;
    info.name = getProceduralName().getToken();
    info.flags[0] = dynamic;
    // ZKRTexture reads this flag to decide whether its device texture survives a device loss, so
    // it is the inverse of dynamic: true gives flags 1, 0 and false gives 0, 1.
    info.flags[1] = !dynamic;
    info.flags[2] = formatFlag;
    ZKURefCountedPtr<ZKRTexture> const texture(new (kProceduralBucket) ZKRTexture(getProceduralName(), info));
    if (!texture || !texture->createRALTexture(mDevice))
    {
        return nullptr;
    }
    return texture;
}

ZKURefCountedPtr<ZKRTexture> ZKRTextureFactory::createRT(unsigned int width, unsigned int height,
                                                         eRALSurfaceFormat format, bool flag) const
{
    RALTextureInfo info;
    info.width = width;
    info.height = height;
    info.surfaceFormat = format;
    info.name = ZKRRenderTarget::getRenderTargetName().getToken();
    ZKURefCountedPtr<ZKRTexture> const target(new (kProceduralBucket) ZKRRenderTarget(info, flag));
    // The call is virtual, so it reaches the render target's own version if it has one.
    if (!target || !target->createRALTexture(mDevice))
    {
        return nullptr;
    }
    return target;
}
