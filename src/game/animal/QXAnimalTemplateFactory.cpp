/*
 * Creates species templates and ties each one's thumbnail to the GUID written in its instance
 * data. create stores the GUID and destroy reads it back to find the thumbnail, so the value must
 * not change in between. A template deleted without destroy would leave its thumbnail registered.
 */
#include "game/animal/QXAnimalTemplateFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKThumbnailManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXAnimalTemplate* QXAnimalTemplateFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> card,
                                                  ZKURefCountedPtr<IZKPropertyMap> instanceData) const
{
    if (instanceData)
    {
        // Must come before the thumbnail load, which receives this same map. It also replaces any
        // GUID the map arrived with, so the template does not share one with the animal it was
        // copied from.
        instanceData->setProperty(kGUIDToken, mGUIDs.generateID(), kAllocBucketLoading);
        ZKUResourceName const* const image =
            card ? card->getPropertyPointerConst<ZKUResourceName>(kDefaultImageToken) : nullptr;
        if (image != nullptr && mThumbnails.get() != nullptr)
        {
            mThumbnails.get()->loadThumbnailAndMoveToTextureMap(*image, *instanceData);
        }
    }
    return new (kAllocBucketGeneral) QXAnimalTemplate(card, instanceData);
}

void QXAnimalTemplateFactory::destroy(QXAnimalTemplate* animalTemplate) const
{
    if (animalTemplate == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const& instanceData = animalTemplate->getTemplateInstanceData();
    unsigned int const* const guid =
        instanceData ? instanceData->getPropertyPointerConst<unsigned int>(kGUIDToken) : nullptr;
    // Without a GUID or a manager there is no thumbnail to drop, but the template is still deleted
    // below.
    if (guid != nullptr && mThumbnails.get() != nullptr)
    {
        mThumbnails.get()->removeThumbnail(*guid);
    }
    delete animalTemplate;
}
