/*
 * Turns a property map description into a controller, or returns null when it can't be used. The
 * tag and the time are checked first, then the time-out is made and the slot cache for the tag is
 * looked up.
 */
#include "game/entity/QXBuildEntityWithTagControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildEntityWithTagController.h"
#include "game/entity/QXBuildSlotRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXBuildEntityWithTagControllerFactory::QXBuildEntityWithTagControllerFactory(IZKUGUIDGenerator& guids,
                                                                             QXBuildSlotRegistry const& slots,
                                                                             IZKURandom const& random,
                                                                             ZKUTimekeeper const& timekeeper,
                                                                             IZKErrorHandler& errors)
    : mGUIDs(guids), mSlots(slots), mRandom(random), mTimeOuts(timekeeper), mErrors(errors)
{
}

IZKController* QXBuildEntityWithTagControllerFactory::createController(IZKUMessageHandler& handler,
                                                                       ZKEntityHandle& entity,
                                                                       ZKURefCountedPtr<IZKPropertyMap> description)
{
    // A null description gives the empty token, so the test below covers a missing map as well as
    // a missing tag, and the code after it can use description without asking again.
    ZKStringToken const tag =
        description ? description->getStringToken(kMatchingTagToken, ZKStringToken::sEmptyString) : ZKStringToken::sEmptyString;
    if (tag.empty())
    {
        reportRefused(entity, "no \"MatchingTag\"");
        return nullptr;
    }
    if (description->getUnsignedInt(kTimeInMsToken, 0u) == 0u)
    {
        reportRefused(entity, "no \"TimeInMs\" above 0");
        return nullptr;
    }
    // Held by a unique_ptr until the controller takes it over. When the time-out factory gives
    // nothing, creation ends without a report.
    std::unique_ptr<IZKComparison> timeOut(mTimeOuts.create(description));
    if (!timeOut)
    {
        return nullptr;
    }
    // The tag picks the slot cache and is also handed on for the controller's requests. The
    // controller keeps references to the cache and the random source, so both must outlive it.
    return new (kAllocBucketGeneral) QXBuildEntityWithTagController(
        handler, mGUIDs.generateID(), mSlots.find(tag), tag, description->getInt(kPercentChanceToken, 0), mRandom,
        std::move(timeOut));
}

// The reason completes the sentence after "has", as in "has no "MatchingTag"". A handle that gives
// no entity still gets a readable line through the fallback text.
void QXBuildEntityWithTagControllerFactory::reportRefused(ZKEntityHandle const& entity, char const* why) const
{
    IZKEntity const* const target = entity.getConst();
    ZKString line;
    line.printf("BuildEntityWithTag controller of %s has %s: it is not made.",
                target != nullptr ? target->getName().getStr().c_str() : "an entity that is gone", why);
    mErrors.report(line.c_str());
}
