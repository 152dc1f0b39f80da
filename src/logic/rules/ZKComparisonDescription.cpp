#include "logic/rules/ZKComparisonDescription.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKEntityHandle const& ZKComparisonDescription::readEntity(IZKPropertyMap const& description)
{
    return description.getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null);
}

void ZKComparisonDescription::writeEntity(IZKPropertyMap const& description, ZKEntityHandle const& entity)
{
    const_cast<IZKPropertyMap&>(description)
        .setProperty(kTransientEntityHandleToken, entity, kAllocBucketLoading);
}

IZKEntity* ZKComparisonDescription::readLiveEntity(IZKPropertyMap const& description)
{
    ZKEntityHandle entity = readEntity(description);
    return entity.isValid() ? entity.operator->() : nullptr;
}
