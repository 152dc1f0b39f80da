/*
 * Fills in a short animal instance from its template. The order of steps matters: the family
 * filter comes first, then the template's values are merged in, and the thumbnail and the star
 * flag are read from the merged result. An instance that is filtered out, names no template or
 * whose template does not load is left unchanged.
 */
#include "game/animal/QXFullyLoadStarAnimal.h"

#include "core/file/ZKUResourceName.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKThumbnailManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

bool QXFullyLoadStarAnimal::excludeFamily(IZKPropertyMap const& instanceData) const
{
    ZKStringToken const* const family = instanceData.getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken);
    return !mFamily.empty() && family != nullptr && !(*family == mFamily);
}

void QXFullyLoadStarAnimal::operate(IZKPropertyMap& instanceData)
{
    if (instanceData.getBool(kDoNotDupeEntityInstanceToken, false) || excludeFamily(instanceData))
    {
        return;
    }
    ZKUResourceName const* const templateName =
        instanceData.getPropertyPointerConst<ZKUResourceName>(kStarAnimalInstanceDataToken);
    ZKURefCountedConstPtr<IZKPropertyMap> const full =
        templateName != nullptr
            ? mResources.loadTypedConst<IZKPropertyMap>(*templateName, true, IZKPropertyMap::getStaticResourceType())
            : nullptr;
    if (!full)
    {
        return;
    }
    // Copying without overwriting lets the instance's values win: a name it already has stays,
    // while a key it lacks comes from the template.
    IZKPropertyCopierVisitor* const copier = mCopiers.createPropertyCopierDeepNoOverwrite(instanceData, false);
    if (copier != nullptr)
    {
        full->acceptPropertyVisitor(*copier);
        mCopiers.destroyPropertyCopier(*copier);
    }
    // Read after the merge, so an image that only the template names is found too.
    if (ZKUResourceName const* const image = instanceData.getPropertyPointerConst<ZKUResourceName>(kDefaultImageToken))
    {
        mThumbnails.loadThumbnailAndMoveToTextureMap(*image, instanceData);
    }
    // Removal comes last because both keys are read above. The star flag may itself have come from
    // the template.
    if (!instanceData.getBool(kIsStarAnimalToken, false))
    {
        instanceData.removeProperty(kStarAnimalInstanceDataToken);
        instanceData.removeProperty(kDefaultImageToken);
    }
}
