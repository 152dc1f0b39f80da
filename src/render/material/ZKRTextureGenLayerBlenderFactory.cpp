/*
 * Turns a description into a layer blend, loading the layer texture through the resource manager.
 * Creation runs through reload on a fresh operation, which is destroyed if anything required is
 * missing. The blender holds a counted reference to the layer, so the texture outlives this call.
 */
#include "render/material/ZKRTextureGenLayerBlenderFactory.h"

#include "core/string/ZKString.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureGenLayerBlender.h"
#include "render/material/ZKRTextureGenOpReading.h"
#include "resource/IZKUResourceManager.h"

#include "console/OS.h"

IZKRTextureGenOp* ZKRTextureGenLayerBlenderFactory::create(IZKPropertyMap const& description) const
{
    return createGenOp<ZKRTextureGenLayerBlender>(*this, description);
}

bool ZKRTextureGenLayerBlenderFactory::reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const
{
    auto* const blender = dynamic_cast<ZKRTextureGenLayerBlender*>(&op);
    if (blender == nullptr)
    {
        return false;
    }
    readGenOpBasics(op, description);
    ZKUnicodeStringToken const* const name =
        description[kLayerBlenderTextureToken].tryGet<ZKUnicodeStringToken>();
    if (name == nullptr)
    {
        return false;
    }
    // The resource manager keeps the name inside the content root.
    ZKURefCountedPtr<ZKRTexture> const layer(dynamic_cast<ZKRTexture*>(
        mResources.loadTyped<IZKRTexture>(ZKUResourceName(*name), true, IZKRTexture::getStaticResourceType())
            .get()));
    // Also null when a resource loads but is not a ZKRTexture, because the cast then fails.
    if (!layer)
    {
        // The name is a Unicode string, and the report's %s needs a narrow one.
        ZKString text;
        text.convert(name->getStr().c_str());
        OSReport("The layer texture %s of a generated texture does not load; its layer is left out.\n",
                 text.c_str());
        return false;
    }
    ZKUColor tint;
    if (!readGenOpColor(description, kLayerBlenderColorToken, tint))
    {
        return false;
    }
    // Reached only once both layer and tint are known, so a failed reload keeps the previous
    // layer, threshold and tint together.
    blender->setLayer(layer, description.getFloat(kLayerBlenderAlphaToken, 0.0f), tint);
    return true;
}
