#include "core/math/ZKUGUIDGenerator.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUGUIDGenerator::ZKUGUIDGenerator(unsigned int base) : mNextID(base + 1), mBase(base) {}

unsigned int ZKUGUIDGenerator::generateID()
{
    return mNextID++;
}

void ZKUGUIDGenerator::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mNextID = version == 0 ? mBase + 1 : map.getUnsignedInt(kNextGUIDToken, mNextID);
}

void ZKUGUIDGenerator::saveToPropertyMap(IZKPropertyMap& map)
{
    // A new value rather than an assignment in place: an earlier value may be of another type.
    ZKPropertyValue* const value =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavedValue, mNextID);
    if (value != nullptr)
    {
        map.addProperty(kNextGUIDToken, value);
    }
}
