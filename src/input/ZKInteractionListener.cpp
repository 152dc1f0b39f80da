/*
 * Turns two kinds of bus message into interactions. Incoming messages are checked for a property
 * map and routed by type; each route finds its entity through the current setting's entity
 * manager, builds a short-lived sender and hands it the entity, the interaction type and
 * parameters. The name route uses the listener's own mode, player 0 and an empty map, while the id
 * route can take mode and player from the message and passes the whole message map on. A message
 * whose entity cannot be found is dropped silently.
 */
#include "input/ZKInteractionListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionSender.h"
#include "input/ZKInteractionType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

// The settings and mode are kept by reference and must outlive the listener. The empty map is
// created once and reused for each interaction triggered by name.
ZKInteractionListener::ZKInteractionListener(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                             ZKInteractionModeType const& mode,
                                             ZKSurfaceTypeAttributeMapper const* surfaces)
    : ZKUListener(bus), mSettings(settings), mMode(mode),
      mEmptyParameters(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral)), mpSurfaces(surfaces)
{
    bus.subscribeToMessage(ZKAMsg::TriggerInteraction, this);
    bus.subscribeToMessage(ZKAMsg::TriggerInteractionByID, this);
}

// Undoes both subscriptions of the constructor, so the bus does not keep a pointer to a destroyed
// listener.
ZKInteractionListener::~ZKInteractionListener()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::TriggerInteraction, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::TriggerInteractionByID, this);
}

void ZKInteractionListener::processMessage(ZKUMessage const& message)
{
    // The cast below is unchecked, so other kinds of message must leave here.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::TriggerInteraction)
    {
        triggerByName(*map);
    }
    else if (message.getTypeId() == ZKAMsg::TriggerInteractionByID)
    {
        triggerByID(map);
    }
}

void ZKInteractionListener::triggerByName(IZKPropertyMap const& message)
{
    IZKSetting const* const setting = mSettings.getSetting();
    // Without a current setting there is no entity manager, and the trigger ends below.
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return;
    }
    ZKEntityHandle handle = entities->getEntity(message.getStringToken(kNameToken, ZKStringToken()));
    IZKEntity* const entity = handle.operator->();
    if (entity == nullptr)
    {
        return;
    }
    ZKInteractionSender sender(mMode, 0, mpSurfaces);
    sender.sendInteractionToEntity(
        *entity, ZKInteractionType(message.getStringToken(kStringTokenValueToken, ZKStringToken())), mEmptyParameters);
}

// Takes the counted pointer rather than the bare map because the sender is given the same map as
// the interaction's parameters.
void ZKInteractionListener::triggerByID(ZKURefCountedPtr<IZKPropertyMap> const& message)
{
    IZKPropertyMap const& map = *message;
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    unsigned int const guid = map.getUnsignedInt(kGUIDToken, 0u);
    // A missing GUID reads as 0, which is treated as no entity and never looked up.
    IZKEntity* const entity = entities != nullptr && guid != 0 ? entities->getEntityByGUID(guid) : nullptr;
    if (entity == nullptr)
    {
        return;
    }
    // The mode may be stored as an identifier or as a string token, so both types are tried, the
    // identifier first. With neither, the listener's own mode is used: a message with only GUID 42
    // runs in that mode for player 0.
    ZKPropertyValue const& named = map[kInteractionModeToken];
    ZKIdentifier const* const identifier = named.tryGet<ZKIdentifier>();
    ZKStringToken const* const token = named.tryGet<ZKStringToken>();
    ZKInteractionModeType const mode(identifier != nullptr ? *identifier
                                     : token != nullptr    ? ZKIdentifier(*token)
                                                           : mMode.getToken());
    ZKInteractionSender sender(mode, map.getInt(kPlayerIDToken, 0), mpSurfaces);
    sender.sendInteractionToEntity(*entity, ZKInteractionType(map.getStringToken(kStringTokenValueToken, ZKStringToken())),
                                   message);
}
