/*
 * Feeds an operator from a proximity search: each update searches, writes the entity found into a
 * private map and applies the operator to it. The map lives as long as the controller, so the
 * entry for its own entity needs writing just once.
 */
#include "entity/controller/ZKProximityPropertyMapOperatorController.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

ZKProximityPropertyMapOperatorController::ZKProximityPropertyMapOperatorController(
    IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity,
    ZKEntityProximityController* proximity, ZKURefCountedPtr<IZKPropertyMapOperator> op)
    : ZKController(handler, id), mpProximity(proximity), mOperator(std::move(op)),
      mOperatorMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    mOperatorMap->setProperty(kOurEntityToken, entity, kAllocBucketLoading);
}

ZKProximityPropertyMapOperatorController::~ZKProximityPropertyMapOperatorController()
{
    delete mpProximity;
}

void ZKProximityPropertyMapOperatorController::update()
{
    mpProximity->update();
    // The map is left as it was, so getOperatorMap can still show an entity from an earlier
    // search.
    if (!mpProximity->hasClosestEntity())
    {
        return;
    }
    ZKEntityHandle other = mpProximity->getClosestEntity();
    IZKEntity const* const found = other.getConst();
    // The handle may not resolve to an entity; its own GUID is used then, so the key is written
    // either way.
    mOperatorMap->setProperty(kClosestEntityGUIDToken, found != nullptr ? found->getId() : other.getGUID(),
                              kAllocBucketLoading);
    mOperatorMap->setProperty(kOtherEntityToken, other, kAllocBucketLoading);
    mOperator->operate(*mOperatorMap);
}
