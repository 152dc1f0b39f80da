/*
 * Refuses, with a report, a missing property list, data source or game-state tracker, and
 * otherwise makes the tracker controller. The data source found for the entity selects the tracker
 * in the task system, so the steps must run in that order. A refusal gives null.
 */
#include "entity/controller/ZKEntityTrackerControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "entity/controller/ZKControllerDescription.h"
#include "entity/controller/ZKEntityTrackerController.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

IZKController*
ZKEntityTrackerControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                   ZKURefCountedPtr<IZKPropertyMap> description)
{
    char const* const what = "An entity tracker";
    // This also rules out a null description, which the code below dereferences.
    if (!ZKControllerDescription::has(description, kPropertiesToTrackToken, what, mErrors))
    {
        return nullptr;
    }
    ZKDataSourceType const source = mDataSources.getDataSourceForEntity(entity);
    if (source == kDataSourceNone)
    {
        mErrors.report("An entity tracker for an entity without a data source is not made.");
        return nullptr;
    }
    // Creation comes before the lookup because the controller keeps a reference to the tracker and
    // needs one that exists.
    mTaskSystem.createGameStateTracker(source, ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    IZKGameStateTracker* const tracker = mTaskSystem.getGameStateTracker(source);
    if (tracker == nullptr)
    {
        mErrors.report("An entity tracker whose data source has no game-state tracker is not made.");
        return nullptr;
    }
    // The interval is in milliseconds, 50 when the description gives none.
    return new (kAllocBucketGeneral)
        ZKEntityTrackerController(handler, mGUIDGenerator.generateID(), *tracker, entity, mTimekeeper,
                                  description->getUnsignedInt(kTimeInMsToken, 50u),
                                  ZKURefCountedConstPtr<IZKPropertyVector>(
                                      description->getPropertyVector(kPropertiesToTrackToken, {})));
}
