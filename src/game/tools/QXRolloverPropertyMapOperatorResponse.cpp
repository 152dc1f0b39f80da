/*
 * Hands a stored operator one property map, built once with the player's number and reused for
 * each response, so entries an operator adds would still be there at the next one.
 */
#include "game/tools/QXRolloverPropertyMapOperatorResponse.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <utility>

QXRolloverPropertyMapOperatorResponse::QXRolloverPropertyMapOperatorResponse(
    ZKURefCountedPtr<IZKPropertyMapOperator> op, int player)
    : mOperator(std::move(op)), mMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    if (mMap)
    {
        mMap->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    }
}

void QXRolloverPropertyMapOperatorResponse::doResponse(ZKRayPickOutput&)
{
    if (mOperator && mMap)
    {
        mOperator->operate(*mMap);
    }
}
