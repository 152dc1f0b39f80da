/*
 * Publishes the brush's contact to the target animal by writing into that animal's touch
 * variables. The constructor picks the player's keys, a target change swaps the held property map,
 * and update either writes the current touch or clears it. Zone changes pass through a small timer
 * made of mLastZone and mConfirmedAt.
 */
#include "game/tools/QXBrushTargetReactionHandler.h"

#include "ai/JVRPropKeys.h"
#include "entity/IZKEntity.h"
#include "game/tools/QXBrushState.h"
#include "property/keys/ZKPropKeys.h"

#include <iterator>

namespace
{
struct QXTouchKeys
{
    ZKPropertyKey const* zone;
    ZKPropertyKey const* type;
    ZKPropertyKey const* position;
};
// Indexed by player number, so the order of the rows matters.
QXTouchKeys const kQXTouchKeysByPlayer[] = {
    {&kTouchZone0Token, &kTouchType0Token, &kTouchPosition0Token},
    {&kTouchZone1Token, &kTouchType1Token, &kTouchPosition1Token},
    {&kTouchZone2Token, &kTouchType2Token, &kTouchPosition2Token},
    {&kTouchZone3Token, &kTouchType3Token, &kTouchPosition3Token},
};
} // namespace

QXBrushTargetReactionHandler::QXBrushTargetReactionHandler(QXBrushState const& brush, int player, float zoneChangeDelay)
    : mBrush(brush), mZoneChangeDelay(zoneChangeDelay)
{
    // For a player outside the table the keys stay null, and value() then returns null for each of
    // them, which turns the writes into no-ops.
    if (player >= 0 && player < static_cast<int>(std::size(kQXTouchKeysByPlayer)))
    {
        mpZoneKey = kQXTouchKeysByPlayer[player].zone;
        mpTypeKey = kQXTouchKeysByPlayer[player].type;
        mpPositionKey = kQXTouchKeysByPlayer[player].position;
    }
}

template <class T> T* QXBrushTargetReactionHandler::value(ZKPropertyKey const* key) const
{
    return mpTouchVariables && key != nullptr ? mpTouchVariables->getPropertyPointer<T>(*key) : nullptr;
}

void QXBrushTargetReactionHandler::setNewTargetEntity()
{
    // With no target the held map is left as it is, so handleTargetChanged drops the old map
    // before calling this.
    if (mBrush.target != nullptr)
    {
        mpTouchVariables = mBrush.target->getPropertyMap(kTouchVariablesToken);
    }
}

void QXBrushTargetReactionHandler::handleBrushRemovedFromWorld()
{
    clearTouchData();
    mpTouchVariables = ZKURefCountedPtr<IZKPropertyMap>();
}

void QXBrushTargetReactionHandler::handleTargetChanged()
{
    // Clearing comes first, while the old animal's map is still held; otherwise that animal would
    // go on showing the last touch.
    clearTouchData();
    mpTouchVariables = ZKURefCountedPtr<IZKPropertyMap>();
    setNewTargetEntity();
}

void QXBrushTargetReactionHandler::update()
{
    if (!mpTouchVariables || mBrush.target == nullptr || !mBrush.touching)
    {
        clearTouchData();
        return;
    }
    if (int* const type = value<int>(mpTypeKey))
    {
        *type = mBrush.brushType;
    }
    if (ZKUVector3* const position = value<ZKUVector3>(mpPositionKey))
    {
        *position = mBrush.position;
    }
    // The cast cuts off the fraction: a green of 0.5 gives 127.5 and so zone 127.
    int const zone = static_cast<int>(255.0f * mBrush.colour.g);
    // The wait runs from the last frame the stored zone was seen. With a delay of 0.5 and a
    // confirmation at 10.0, another zone is held back at 10.4 and written at 10.6. After a clear,
    // mLastZone is -1 and the confirmation time 0, so the first zone of a touch is written at once
    // when the clock is already past the delay.
    if (zone != mLastZone && mBrush.time - mConfirmedAt > mZoneChangeDelay)
    {
        if (int* const stored = value<int>(mpZoneKey))
        {
            *stored = zone;
        }
        mLastZone = zone;
        mConfirmedAt = mBrush.time;
    }
    else if (zone == mLastZone)
    {
        mConfirmedAt = mBrush.time;
    }
}

void QXBrushTargetReactionHandler::clearTouchData()
{
    mLastZone = -1;
    mConfirmedAt = 0.0f;
    // Type 0 is also Bristled and zone 0 can be a real reading, so the x of the position is what
    // tells no touch from a bristled one.
    if (int* const type = value<int>(mpTypeKey))
    {
        *type = 0;
    }
    if (ZKUVector3* const position = value<ZKUVector3>(mpPositionKey))
    {
        position->x = kNoTouchX;
    }
    if (int* const zone = value<int>(mpZoneKey))
    {
        *zone = 0;
    }
}
