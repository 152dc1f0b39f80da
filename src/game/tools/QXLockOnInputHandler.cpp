/*
 * Follows the camera's tracking messages to choose a sound for each new lock. mLocked holds the
 * entity of the last start message, and its validity when the next one arrives decides between the
 * two sounds. An end message or deactivate() clears it, so the next start counts as a first lock.
 * getTrackedEntity() keeps no state and also serves QXLockOnCycleHandler.
 */
#include "game/tools/QXLockOnInputHandler.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"

QXLockOnInputHandler::QXLockOnInputHandler(IZKUResourceManager& resources, IZKUMessageHandler& bus)
    : ZKUListener(bus),
      mConfig(resources.loadTyped<IZKPropertyMap>(ZKUResourceName(u"input/lockon.pmp"), true,
                                                  IZKPropertyMap::getStaticResourceType()))
{
    bus.subscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
    bus.subscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
}

QXLockOnInputHandler::~QXLockOnInputHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
}

void QXLockOnInputHandler::deactivate()
{
    mLocked = ZKEntityHandle();
}

void QXLockOnInputHandler::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::AutoTrackingStarted)
    {
        handleTrackingStarted(message);
    }
    else if (message.getTypeId() == ZKAMsg::AutoTrackingEnded)
    {
        mLocked = ZKEntityHandle();
    }
}

void QXLockOnInputHandler::handleTrackingStarted(ZKUMessage const& message)
{
    if (mConfig)
    {
        // The choice reads the previous lock, so it must come before mLocked is overwritten below.
        // A start for A and then one for B plays the initiating sound, then the switching sound if
        // A is still valid.
        ZKPropertyKey const& key = mLocked.isValid() ? kSwitchLockOnSoundToken : kInitiateLockOnSoundToken;
        getMessageHandler().dispatchMessage(ZKUStringTokenMessage(ZKUMsg::PlayUISound, mConfig->getStringToken(key)));
    }
    // Done with or without a configuration, so the lock is followed even when no sound can be
    // played.
    mLocked = getTrackedEntity(message);
}

ZKEntityHandle QXLockOnInputHandler::getTrackedEntity(ZKUMessage const& message)
{
    // The cast is unchecked: callers must pass only messages that carry a property map, which is
    // why both handlers compare the type ID first.
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return {};
    }
    if (ZKEntityHandle const* const handle = map->getPropertyPointerConst<ZKEntityHandle>(kEntityToken))
    {
        return *handle;
    }
    ZKEntityHandle entity;
    if (IZKEntity* const* const pointer = map->getPropertyPointerConst<IZKEntity*>(kEntityToken))
    {
        entity = *pointer;
    }
    return entity;
}
