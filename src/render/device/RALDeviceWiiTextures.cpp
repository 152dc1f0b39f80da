// The console device's textures and effects.
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/RALTextureLoaderWii.h"
#include "render/device/RALTextureWii.h"

IRALEffect* RALDeviceWii::createEffect()
{
    return new (eAllocBucket(41)) RALEffectWii(*this);
}

IRALTexture* RALDeviceWii::createTexture()
{
    return new (eAllocBucket(61)) RALTextureWii();
}

IRALTextureLoader* RALDeviceWii::createTextureLoader()
{
    return new (eAllocBucket(41)) RALTextureLoaderWii(*this);
}

void RALDeviceWii::bindTexture(unsigned int stage, IRALTexture* texture)
{
    auto* const consoleTexture = dynamic_cast<RALTextureWii*>(texture);
    if (consoleTexture != nullptr && stage <= GX_TEXMAP7)
    {
        consoleTexture->setTexture(static_cast<GXTexMapID>(stage));
    }
}
