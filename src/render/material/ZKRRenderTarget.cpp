/*
 * Specializes the texture for drawing by creating a different device object and adding push and
 * pop. The base class keeps, frees and recreates that object.
 */
#include "render/material/ZKRRenderTarget.h"

#include "render/device/IRALDevice.h"
#include "render/device/IRALTexture.h"

ZKRRenderTarget::ZKRRenderTarget(RALTextureInfo const& info, bool flag)
    : ZKRTexture(getRenderTargetName(), info), mFlag(flag)
{
}

ZKRRenderTarget::~ZKRRenderTarget()
{
    releaseRALTexture();
}

ZKUResourceName const& ZKRRenderTarget::getRenderTargetName()
{
    static ZKUResourceName const sName(u"__ZKRRenderTarget__");
    return sName;
}

bool ZKRRenderTarget::createRALTexture(IRALDevice& device)
{
    // The base calls this virtually after a device reset, so a render target comes back as one.
    return adoptRALTexture(device, device.createRenderTarget());
}

bool ZKRRenderTarget::push()
{
    IRALTexture* const texture = getRALTexture();
    return texture != nullptr && texture->push(getRalInfo(), mFlag);
}

bool ZKRRenderTarget::pop()
{
    IRALTexture* const texture = getRALTexture();
    return texture != nullptr && texture->pop();
}
