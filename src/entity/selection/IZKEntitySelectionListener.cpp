/*
 * Sorts incoming messages by type and turns them into calls of the pure virtual handlers, which a
 * derived class implements for its own store. Subscriptions last from constructor to destructor.
 * Adding is not dispatched here; findRequestedEntity offers derived classes a shared lookup from a
 * request's GUID to an entity of the current setting.
 */
#include "entity/selection/IZKEntitySelectionListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// The constructor and destructor both walk this list, so a type added here is also unsubscribed.
unsigned int const* listenedTypes[] = {
    &ZKAMsg::ClearEntitySelectionGraphics, &ZKAMsg::RemoveAllEntitySelectionGraphics,
    &ZKAMsg::RenderEntitySelectionGraphics, &ZKAMsg::EntityRemovedFromWorld};
} // namespace

IZKEntitySelectionListener::IZKEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                                                       ZKEntitySelectionFactory& factory, IRALDevice& device,
                                                       IZKRCameraMgr& cameras)
    : ZKUListener(bus), mSettings(settings), mFactory(factory), mDevice(device), mCameras(cameras)
{
    for (unsigned int const* type : listenedTypes)
    {
        bus.subscribeToMessage(*type, this);
    }
}

IZKEntitySelectionListener::~IZKEntitySelectionListener()
{
    for (unsigned int const* type : listenedTypes)
    {
        getMessageHandler().unsubscribeToMessage(*type, this);
    }
}

void IZKEntitySelectionListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // The property map check must come before the static_cast below, which does not verify the
    // message's class.
    if (type == ZKAMsg::ClearEntitySelectionGraphics && message.isPropertyMapMessage())
    {
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
        bool const forcedByDefault = true;
        // A request without a GUID still reaches the handler, with kInvalidGUID and, unless it
        // says otherwise, force set.
        handleRemoveSelections(map.getPropertyConst<unsigned int>(kGUIDToken, noGUID),
                               map.getPropertyConst<bool>(kForceClearToken, forcedByDefault));
    }
    else if (type == ZKAMsg::RenderEntitySelectionGraphics)
    {
        handleRenderSelection();
    }
    else if (auto const* removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
             removed != nullptr && type == ZKAMsg::EntityRemovedFromWorld)
    {
        // Forced, so the number of requests a graphic stands for does not keep it alive after its
        // entity has left.
        handleRemoveSelections(removed->getEntity().getGUID(), true);
    }
    else if (type == ZKAMsg::RemoveAllEntitySelectionGraphics)
    {
        handleRemoveAllSelections();
    }
}

IZKEntity* IZKEntitySelectionListener::findRequestedEntity(IZKPropertyMap const* request, char const* what,
                                                           IZKErrorHandler& errors) const
{
    unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
    // A null request is treated like one without a GUID, so both take the same reporting path
    // below.
    unsigned int const guid = request != nullptr ? request->getPropertyConst<unsigned int>(kGUIDToken, noGUID) : noGUID;
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    // Each step tolerates a null from the one before, and the invalid GUID is never looked up.
    IZKEntity* const entity = entities != nullptr && guid != noGUID ? entities->getEntityByGUID(guid) : nullptr;
    if (entity == nullptr)
    {
        ZKString line;
        // With what as "fade" and a GUID of 12, the line begins "A fade for GUID 12, which no
        // entity".
        line.printf("A %s for GUID %u, which no entity of the current setting has, is not made.", what, guid);
        errors.report(line.c_str());
    }
    return entity;
}
