/*
 * Sends a place-item message for each visited entity that is a building point, and leaves the
 * placing to the message's handler.
 */
#include "game/entity/QXPlaceDefaultItemEntityOperator.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/ZKPropertyValue.h"

bool QXPlaceDefaultItemEntityOperator::operateOnEnt(IZKEntity& entity)
{
    // Only the presence of a value counts, not its content.
    if (static_cast<IZKPropertyMap const&>(entity)[kBuildingPointToken].getBaseValue() != nullptr)
    {
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::PlaceBuildItem, ZKEntityHandle(&entity, nullptr)));
    }
    return true;
}
