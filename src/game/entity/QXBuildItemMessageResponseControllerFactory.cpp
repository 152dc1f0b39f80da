/*
 * Checks a description and builds from it a controller that answers one message type with one
 * fixed build request. The message type is checked first, then the item and the slot entity. After
 * that the request is filled, and the blocking timer and the message check are made and handed to
 * the controller.
 */
#include "game/entity/QXBuildItemMessageResponseControllerFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/entity/QXBuildItemMessageResponseController.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
constexpr eAllocBucket kRequestBucket = static_cast<eAllocBucket>(4);
// In seconds, like the property it stands in for; createController converts it to milliseconds.
constexpr float kDefaultBlockingSeconds = 0.5f;

// A type counts as registered when the manager has a name for its id. Without a manager no type
// does.
bool isRegistered(unsigned int type)
{
    ZKUMessageTypeManager const* const types = ZKUMessageTypeManager::getMessageTypeManager();
    return types != nullptr && !types->findNameById(type).empty();
}
} // namespace

QXBuildItemMessageResponseControllerFactory::QXBuildItemMessageResponseControllerFactory(
    IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper, IZKErrorHandler& errors)
    : mGUIDs(guids), mTimekeeper(timekeeper), mTimedUpdates(timekeeper), mErrors(errors)
{
}

IZKController* QXBuildItemMessageResponseControllerFactory::createController(
    IZKUMessageHandler& handler, ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description)
{
    // A null description and a missing entry both read as type 0. The code after the check uses
    // description directly, so id 0 must have no registered name.
    unsigned int const type = description ? description->getUnsignedInt(kMessageTypeIdToken, 0u) : 0u;
    if (!isRegistered(type))
    {
        reportRefused(entity, "no known \"MessageTypeId\"");
        return nullptr;
    }
    ZKUResourceName const& item =
        description->getPropertyConst<ZKUResourceName>(kBuildItemResourceToken, ZKUResourceName::sInvalidResourceName);
    IZKEntity const* const slot = entity.getConst();
    ZKURefCountedPtr<IZKPropertyMap> const request(ZKPropertyMapFactory().createPropertyMap(kRequestBucket));
    // The slot entity must still exist, because its id tells the request where to build.
    if (!item.isValid() || slot == nullptr || !request)
    {
        reportRefused(entity, "no \"BuildItemResource\"");
        return nullptr;
    }
    request->setProperty(kGUIDToken, slot->getId(), kRequestBucket);
    request->setProperty(kDescriptionResourceToken, item, kRequestBucket);
    // The cast drops the fraction: the default 0.5 gives 500, and 0.0125 seconds gives 12.
    auto const blockingMs = static_cast<unsigned int>(
        1000.0f * description->getFloat(kMinimumBlockingTimeToken, kDefaultBlockingSeconds));
    std::unique_ptr<ZKTimedUpdate> blocking(mTimedUpdates.createConstant(blockingMs));
    auto received = std::make_unique<ZKMessageReceivedComparison>(type, handler, mTimekeeper, entity, false, false);
    // Returning here frees the message check through its unique_ptr, and nothing is reported.
    if (!blocking)
    {
        return nullptr;
    }
    // The controller takes over the timer and the message check, and shares the request by
    // reference count.
    return new (kAllocBucketGeneral) QXBuildItemMessageResponseController(
        handler, mGUIDs.generateID(), std::move(received), std::move(blocking), request);
}

void QXBuildItemMessageResponseControllerFactory::reportRefused(ZKEntityHandle const& entity, char const* why) const
{
    // The entity may be gone by now, so its name is used only if the handle still gives one.
    IZKEntity const* const target = entity.getConst();
    ZKString line;
    line.printf("BuildItemMessageResponse controller of %s has %s: it is not made.",
                target != nullptr ? target->getName().getStr().c_str() : "an entity that is gone", why);
    mErrors.report(line.c_str());
}
