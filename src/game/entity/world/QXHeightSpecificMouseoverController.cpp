/*
 * Picks one pointer on the entity, measures how far below the body's top it hits, and sends the
 * result to the entity as a sound property. The message goes out on every update, so the property
 * falls back to 0 once no pointer is left on the entity.
 */
#include "game/entity/world/QXHeightSpecificMouseoverController.h"

#include "core/message/IZKUMessageHandler.h"
#include "physics/ZKRayPickOutput.h"
#include "physics/havok/ZKHavokRayPickedBodyInfo.h"

#include <cmath>

QXHeightSpecificMouseoverController::QXHeightSpecificMouseoverController(IZKUMessageHandler& bus, unsigned int id,
                                                                         unsigned int entityGUID,
                                                                         std::span<ZKRayPickOutput const> picks,
                                                                         ZKStringToken const& property)
    : ZKController(bus, id), mBus(bus), mPicks(picks), mEntityGUID(entityGUID),
      mMessage(property, ZKStringToken(), 0.0f)
{
}

void QXHeightSpecificMouseoverController::update()
{
    int const player = selectAffectingPlayer();
    // calculateHeightPctFromTop() returns a fraction, which is scaled to percent here.
    setHeightValue(player < 0 ? 0.0f : 100.0f * calculateHeightPctFromTop(mPicks[static_cast<unsigned long>(player)]));
}

int QXHeightSpecificMouseoverController::selectAffectingPlayer() const
{
    int chosen = -1;
    for (unsigned long i = 0; i < mPicks.size(); ++i)
    {
        if (mPicks[i].entity.getGUID() != mEntityGUID)
        {
            continue;
        }
        // The strict comparison keeps the earlier pick on a tie: hits at heights 4.0, 2.5 and 2.5
        // choose index 1.
        if (chosen < 0 || mPicks[i].position.y < mPicks[static_cast<unsigned long>(chosen)].position.y)
        {
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

float QXHeightSpecificMouseoverController::calculateHeightPctFromTop(ZKRayPickOutput const& pick)
{
    if (pick.bodyInfo == nullptr)
    {
        return 0.0f;
    }
    float const height = pick.bodyInfo->calculateHeight();
    // A body with almost no height would make the division below meaningless, so it gives 0, the
    // same as no pointer at all.
    if (std::fabs(height) <= kEpsilon)
    {
        return 0.0f;
    }
    ZKUVector3 position;
    pick.bodyInfo->calculatePosition(position);
    // The body's position is taken as its bottom. At y 1 with height 4 the top is 5, so a hit at 2
    // gives 3 / 4 = 0.75. The result is not clamped, and a hit above the computed top gives a
    // negative value.
    return (position.y + height - pick.position.y) / height;
}

void QXHeightSpecificMouseoverController::setHeightValue(float value)
{
    mMessage.setNumericValue(value);
    mBus.dispatchTargetedMessage(mEntityGUID, mMessage);
}
