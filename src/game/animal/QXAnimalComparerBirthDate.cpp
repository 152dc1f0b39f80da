/*
 * Orders two animals by unsigned GUID; equal GUIDs give false both ways, so neither precedes the
 * other.
 */
#include "game/animal/QXAnimalComparerBirthDate.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXAnimalComparerBirthDate::compare(IZKPropertyMap const& a, IZKPropertyMap const& b) const
{
    return a.getUnsignedInt(kGUIDToken, 0u) < b.getUnsignedInt(kGUIDToken, 0u);
}
