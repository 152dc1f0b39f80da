/*
 * Works in two steps: construction sets every weight to 0, then each update call writes one
 * selection's weight. Only construction resets, so a new pass needs a new object. When two
 * selections drive the same target the later one wins: 0.3 and then 0.8 leaves 0.8.
 */
#include "game/animal/QXPropertyMapMorphDescUpdater.h"

#include "game/animal/QXAnimalPart.h"
#include "game/animal/QXMorphOption.h"
#include "logic/gamestate/ZKAPropertyMapList.h"

QXPropertyMapMorphDescUpdater::QXPropertyMapMorphDescUpdater(ZKURefCountedPtr<IZKPropertyVector> morphData)
    : mMorphData(std::move(morphData))
{
    // Tests the member, because the parameter has been moved from.
    for (unsigned long i = 0; mMorphData && i < mMorphData->size(); ++i)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const entry =
                ZKAPropertyMapList::elementMap(*mMorphData->getTypeValuePair(i)))
        {
            entry->setProperty(kMorphWeightToken, 0.0f, kAllocBucketLoading);
        }
    }
}

void QXPropertyMapMorphDescUpdater::update(QXMorphOption const& option, QXAnimalPart const& part)
{
    ZKStringToken const morph = option.getMorphName();
    if (morph.empty())
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const entry =
            ZKAPropertyMapList::findMap(mMorphData.get(), kMorphTargetNameToken, morph))
    {
        entry->setProperty(kMorphWeightToken, part.getMorphWeight(), kAllocBucketLoading);
    }
}
