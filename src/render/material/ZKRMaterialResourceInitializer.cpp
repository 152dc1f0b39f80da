/*
 * Gives the resource manager a newly allocated loader and factory for each of three resource
 * types: materials, effects and material translators. The device serves all three: the material
 * and effect loaders take it directly, and its string-to-enum converter goes to the material
 * loader and to the param translator loaders.
 */
#include "render/material/ZKRMaterialResourceInitializer.h"

#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKREffectLoader.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialFactory.h"
#include "render/material/ZKRMaterialLoader.h"
#include "render/material/ZKRMaterialTranslatorFactory.h"
#include "render/material/ZKRMaterialTranslatorLoader.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
}

void ZKRMaterialResourceInitializer::initializeResourceLoaders(
    IZKUResourceManager& resources, IRALDevice& device, eFXQuality quality, IZKRMaterialModeManager& modes,
    ZKUTimekeeper const& time, ZKUpdateablesSet& updateables, IZKErrorHandler& errors) const
{
    resources.registerResourceType(
        IZKRMaterial::getStaticResourceType(),
        new (kAllocBucket) ZKRMaterialLoader(modes, device.getStringToEnumConverter(), device, errors),
        new (kAllocBucket) ZKRMaterialFactory(time, updateables));
    // Effects need nothing beyond their name to be made, so the generic factory template does; the
    // device and quality matter only to the loader.
    resources.registerResourceType(ZKREffect::getStaticResourceType(),
                                   new (kAllocBucket) ZKREffectLoader(device, quality),
                                   new (kAllocBucket) ZKUTemplatedResourceFactory<ZKREffect>());
    // Kept in a variable of its own type because the param translator loaders must be added before
    // the manager takes the loader over.
    auto* const translators = new (kAllocBucket) ZKRMaterialTranslatorLoader();
    if (translators != nullptr)
    {
        translators->addParamTranslatorLoaders(device.getStringToEnumConverter());
    }
    resources.registerResourceType(IZKRMaterialTranslator::getStaticResourceType(), translators,
                                   new (kAllocBucket) ZKRMaterialTranslatorFactory());
}
