/*
 * Turns a description into a random object spawner in three steps: it checks the entity and the
 * required keys, builds the interval and the pool from the map, and hands both to a new
 * controller. Only a null entity or a missing key prevents a spawner.
 */
#include "game/entity/world/QXRandomObjectSpawningControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/world/QXRandomObjectSpawningController.h"
#include "game/entity/world/QXRequiredKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

IZKController* QXRandomObjectSpawningControllerFactory::createController(IZKUMessageHandler& handler,
                                                                         ZKEntityHandle& entity,
                                                                         ZKURefCountedPtr<IZKPropertyMap> description)
{
    static constexpr char const* kWhat = "A random object spawner";
    IZKEntity const* const self = entity.getConst();
    // The entity is tested first, so a null one returns without a report. Later lines dereference
    // both the entity and the description, and so depend on this test.
    if (self == nullptr || !QXRequiredKeys::hasAll(description, kWhat, mErrors,
                                                   {&kMaxDropsToken, &kDescriptionsToken, &kSpawnNodeListToken,
                                                    &kLaunchOperatorToken}))
    {
        return nullptr;
    }
    IZKPropertyMap const& map = *description;
    // The results are not used: an empty vector is reported, but the controller is still made.
    QXRequiredKeys::hasEntries(map, kDescriptionsToken, kWhat, mErrors);
    QXRequiredKeys::hasEntries(map, kSpawnNodeListToken, kWhat, mErrors);
    // Each bound falls back on its own default, so a description giving only a minimum of 0.3 gets
    // an interval from 0.3 to 0.5.
    ZKRandomTimeInterval const interval(mTimekeeper, map.getFloat(kMinimumBlockingTimeToken, kDefaultMinimumInterval),
                                        map.getFloat(kMaximumBlockingTimeToken, kDefaultMaximumInterval), true);
    // Ownership of the pool passes to the controller below, whose destructor deletes it.
    auto* const pool = new (static_cast<eAllocBucket>(13))
        ZKRandomSpawningObjectPool(handler, mRandom, mSettings, mTimekeeper, map.getUnsignedInt(kMaxDropsToken),
                                   map.getPropertyVector(kDescriptionsToken, nullptr));
    return new (static_cast<eAllocBucket>(13)) QXRandomObjectSpawningController(
        handler, mGUIDs.generateID(), *self, map, mRandom, interval, pool,
        map.getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kLaunchOperatorToken, nullptr));
}
