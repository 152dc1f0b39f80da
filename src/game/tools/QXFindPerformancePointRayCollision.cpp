/*
 * Reads the wanted event once at construction, then walks the picked entity's perception list and
 * stops at the first entry that matches. An entry that is not a map, or has no object parameters,
 * is passed over and does not end the search.
 */
#include "game/tools/QXFindPerformancePointRayCollision.h"

#include "ai/JVRPropKeys.h"
#include "entity/IZKEntity.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

// A null configuration leaves a default-constructed token as the event to compare with.
QXFindPerformancePointRayCollision::QXFindPerformancePointRayCollision(ZKURefCountedPtr<IZKPropertyMap> const& config)
    : mEvent(config ? config->getStringToken(kPerformanceEventToken) : ZKStringToken())
{
}

bool QXFindPerformancePointRayCollision::operator()(ZKRayPickOutput const& output) const
{
    ZKEntityHandle entity = output.entity;
    if (!entity.isValid())
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyVector> const list = entity->getPropertyVector(kPerceptionInfoTypeListToken, nullptr);
    if (!list)
    {
        return false;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        auto const* const info = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        ZKURefCountedPtr<IZKPropertyMap> const parameters =
            info != nullptr && *info ? (*info)->getPropertyMap(kObjectParametersToken, nullptr) : nullptr;
        // The performance type only has to be present, whatever its value; the event has to equal
        // mEvent.
        if (parameters && std::as_const(*parameters)[kPerformanceTypeToken].getBaseValue() != nullptr &&
            parameters->getStringToken(kPerformanceEventToken) == mEvent)
        {
            return true;
        }
    }
    return false;
}
