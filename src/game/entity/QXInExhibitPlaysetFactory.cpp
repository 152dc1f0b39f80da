/*
 * Builds a playset from one description by resolving two entity names to handles and reading the
 * unlockable's identifier. The names are looked up once, at creation, and the playset keeps only
 * the handles, so an entity that appears under the name later is not picked up. The playset also
 * keeps a reference to the bus, which must outlive it.
 */
#include "game/entity/QXInExhibitPlaysetFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXInExhibitPlayset.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXInExhibitPlayset* QXInExhibitPlaysetFactory::createPlayset(IZKPropertyMap const& description) const
{
    constexpr eAllocBucket kAllocBucketPlayset = static_cast<eAllocBucket>(49);
    ZKEntityHandle const slot = mEntities.getEntity(description.getStringToken(kNameToken, ZKStringToken::sEmptyString));
    ZKEntityHandle const proxy =
        mEntities.getEntity(description.getStringToken(kLocationProxyNameToken, ZKStringToken::sEmptyString));
    ZKIdentifier const id =
        description.getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier);
    return new (kAllocBucketPlayset) QXInExhibitPlayset(slot, proxy, id, mBus);
}
