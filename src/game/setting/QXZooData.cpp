/*
 * Keeps the zoo's name and passes loading and saving on to the animal data, which shares the same
 * property map. It also copies the animal families into a snapshot for callers.
 */
#include "game/setting/QXZooData.h"

#include "core/math/IZKErrorHandler.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "ui/ZKUILocIDBuilder.h"

QXZooData::QXZooData(QXAnimalGameData& animals, IZKErrorHandler& errors)
    : mAnimals(animals), mErrors(errors), mZooName(defaultZooName())
{
}

ZKUnicodeString QXZooData::defaultZooName()
{
    ZKUnicodeString name;
    ZKUILocIDBuilder::buildUIStringForLocID(ZKStringToken("UI_DEFAULTZOO"), name);
    return name;
}

void QXZooData::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Resetting first keeps the name of a previously loaded zoo from surviving when this map has
    // none.
    mZooName = defaultZooName();
    if (version < kFirstVersionWithName)
    {
        // Version 0 goes on instead of the real one, so a save of version 3, say, reaches the
        // families as version 0.
        mAnimals.loadFromPropertyMap(map, 0);
        return;
    }
    if (ZKUnicodeString const* const name = map.getPropertyPointerConst<ZKUnicodeString>(kZooNameToken))
    {
        mZooName = *name;
    }
    else if (map[kZooNameToken].getBaseValue() != nullptr)
    {
        // Reached when the key holds a value of another type; a missing key keeps the default
        // without a report.
        mErrors.report("Zoo data: the saved \"ZooName\" is no text; the zoo takes the default name.");
    }
    mAnimals.loadFromPropertyMap(map, version);
}

void QXZooData::saveToPropertyMap(IZKPropertyMap& map)
{
    if (!map.setProperty(kZooNameToken, mZooName, kAllocBucketLoading))
    {
        mErrors.report("Zoo data: no memory for the zoo's name; the save goes without it and loads with the "
                       "default name.");
    }
    mAnimals.saveToPropertyMap(map);
}

QXZooData::FamilySnapshot const& QXZooData::getAnimalFamilyList()
{
    QXAnimalGameData::FamilyList const& families = mAnimals.getFamilyList();
    // The snapshot is a member that is refilled here, so a reference from an earlier call shows
    // the new contents.
    mFamilies.resize(families.size());
    for (unsigned long index = 0; index < families.size(); ++index)
    {
        mFamilies[index].copy(*families[index]);
    }
    return mFamilies;
}
