/*
 * Wraps a plain family record that holds the state, and adds notices to the two managers around
 * additions, removals and unlocks. Loading and copying change the state without a notice. The
 * identifiers sent come from the family's data, found by the inner record's name, so the record
 * needs its name before a notice is due.
 */
#include "game/animal/QXAnimalFamily.h"

#include "core/string/ZKIdentifier.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/value/IZKPropertyMap.h"

// inner must not be null, as the forwarding methods use it unchecked; the managers and the data
// source are only referenced and must outlive the family.
QXAnimalFamily::QXAnimalFamily(IQXAnimalFamily* inner, ZKAUnlockManager& unlocks, IZKNewManager& newItems,
                               IQXFamilyDataSource& familyData)
    : mpInner(inner), mUnlocks(unlocks), mNewItems(newItems), mFamilyData(familyData)
{
}

QXAnimalFamily::~QXAnimalFamily()
{
    delete mpInner;
}

void QXAnimalFamily::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mpInner->loadFromPropertyMap(map, version);
}

void QXAnimalFamily::saveToPropertyMap(IZKPropertyMap& map)
{
    mpInner->saveToPropertyMap(map);
}

ZKStringToken QXAnimalFamily::getFamilyName() const
{
    return mpInner->getFamilyName();
}

bool QXAnimalFamily::isUnlocked() const
{
    return mpInner->isUnlocked();
}

int QXAnimalFamily::getNewAnimalCount() const
{
    return mpInner->getNewAnimalCount();
}

void QXAnimalFamily::addNewAnimal()
{
    // The count is read before and after because only the step away from zero is announced: 0 to 1
    // enables the mark, 1 to 2 sends nothing.
    bool const hadNew = getNewAnimalCount() != 0;
    mpInner->addNewAnimal();
    if (!hadNew && getNewAnimalCount() != 0)
    {
        mNewItems.enableNew(findIDFromFamilyData(kNewAnimalsIDToken));
    }
}

void QXAnimalFamily::removeNewAnimal()
{
    // The mirror case: 1 to 0 disables the mark, while a removal at 0 sends nothing because hadNew
    // is false.
    bool const hadNew = getNewAnimalCount() != 0;
    mpInner->removeNewAnimal();
    if (hadNew && getNewAnimalCount() == 0)
    {
        mNewItems.disableNew(findIDFromFamilyData(kNewAnimalsIDToken));
    }
}

void QXAnimalFamily::unlock()
{
    mpInner->unlock();
    mUnlocks.fillRequirement(findIDFromFamilyData(kFamilyUnlockedIDToken));
}

void QXAnimalFamily::copy(IQXAnimalFamily const& other)
{
    mpInner->copy(other);
}

ZKIdentifier const& QXAnimalFamily::findIDFromFamilyData(ZKPropertyKey const& key) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mFamilyData.getFamilyData(getFamilyName());
    // Callers pass the result on unchecked, so for a family without data the managers receive the
    // invalid identifier.
    if (!data)
    {
        return ZKIdentifier::sInvalidIdentifier;
    }
    // The data maps stay loaded for the whole run, so the stored identifier outlives the call.
    return data->getPropertyConst<ZKIdentifier>(key, ZKIdentifier::sInvalidIdentifier);
}
