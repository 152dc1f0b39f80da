/*
 * Sends a build request for a randomly drawn slot when a time-out and a percentage chance both
 * agree. The request map is made once with the tag, and update rewrites just its slot entry before
 * each dispatch.
 */
#include "game/entity/QXBuildEntityWithTagController.h"

#include "core/math/IZKURandom.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntityTypeCache.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
} // namespace

QXBuildEntityWithTagController::QXBuildEntityWithTagController(IZKUMessageHandler& bus, unsigned int id,
                                                               IZKEntityTypeCache& slots, ZKStringToken const& tag,
                                                               int percentChance, IZKURandom const& random,
                                                               std::unique_ptr<IZKComparison> timeOut)
    : ZKController(bus, id), mSlots(slots), mRequest(ZKPropertyMapFactory().createPropertyMap(kAllocBucket)),
      mChance(percentChance), mRandom(random), mTimeOut(std::move(timeOut))
{
    if (mRequest)
    {
        mRequest->setProperty(kMatchingTagToken, tag, kAllocBucket);
    }
}

void QXBuildEntityWithTagController::update()
{
    // An empty cache is turned away before the draw, so the index has a slot to refer to.
    if (mSlots.isEmpty() || !mRequest)
    {
        return;
    }
    // The slot is drawn every frame, also when nothing is built.
    unsigned long const index = static_cast<unsigned long>(mRandom.chooseIndex(mSlots.size()));
    if (!canBuild())
    {
        return;
    }
    mRequest->setProperty(kBuildSlotToken, mSlots[index], kAllocBucket);
    getListener().getMessageHandler().dispatchMessage(
        ZKPropertyMapMessage(QXMessageTypes::BuildNextMatchingItem, mRequest));
}

bool QXBuildEntityWithTagController::canBuild()
{
    // The time-out is tested first, so the chance is tried only once it has passed. A failed
    // chance returns before the reset, so the next update tries again instead of waiting out
    // another full time-out.
    if (!mTimeOut->compare() || !mChance.compare())
    {
        return false;
    }
    mTimeOut->reset();
    return true;
}
