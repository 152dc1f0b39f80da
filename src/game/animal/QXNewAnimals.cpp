#include "game/animal/QXNewAnimals.h"

#include "core/string/ZKStringToken.h"
#include "game/animal/IQXAnimalFamilies.h"
#include "game/animal/IQXAnimalFamily.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXNewAnimals::isNew(IZKPropertyMap const& animal)
{
    return animal.getBool(kIsNewToken, false);
}

void QXNewAnimals::addNew(IZKPropertyMap& animal)
{
    if (isNew(animal))
    {
        return;
    }
    // An animal without a family is marked all the same; no family counts it.
    if (IQXAnimalFamily* const family =
            mFamilies.getFamily(animal.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString)))
    {
        family->addNewAnimal();
    }
    animal.setProperty(kIsNewToken, true, kAllocBucketLoading);
}
