/*
 * Turns selection messages into calls on one store of graphics. The add message is subscribed to
 * and handled here, and other message types go on to the base class. For an add, the entity is
 * looked up, the factory builds a selection for it and the store takes ownership; a failure at any
 * of these steps leaves the store as it was.
 */
#include "entity/selection/ZKEntitySelectionListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "entity/selection/ZKEntitySelectionGraphics.h"
#include "game/camera/IZKRCameraMgr.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKEntitySelectionListener::ZKEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                                                     ZKEntitySelectionFactory& factory,
                                                     ZKEntitySelectionGraphics& graphics, IRALDevice& device,
                                                     IZKRCameraMgr& cameras, IZKErrorHandler& errors)
    : IZKEntitySelectionListener(bus, settings, factory, device, cameras), mGraphics(graphics),
      mErrors(errors)
{
    bus.subscribeToMessage(ZKAMsg::AddEntitySelectionGraphic, this);
}

// Mirrors the constructor's subscription, so that the bus is not left with a pointer to a dead
// listener.
ZKEntitySelectionListener::~ZKEntitySelectionListener()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AddEntitySelectionGraphic, this);
}

void ZKEntitySelectionListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::AddEntitySelectionGraphic)
    {
        handleAddSelection(message);
    }
    else
    {
        IZKEntitySelectionListener::processMessage(message);
    }
}

void ZKEntitySelectionListener::handleRenderSelection()
{
    if (ZKRCamera* const camera = mCameras.getCurrentCamera())
    {
        mGraphics.render(mDevice, *camera);
    }
}

void ZKEntitySelectionListener::handleAddSelection(ZKUMessage const& message)
{
    // The cast below is valid only for a property map message, so other kinds are dropped first.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    IZKEntity* const entity = findRequestedEntity(map.get(), "selection graphic", mErrors);
    if (entity == nullptr)
    {
        return;
    }
    unsigned int const id = entity->getId();
    IZKEntitySelection* const selection = mFactory.createEntitySelection(map, id, entity);
    if (selection == nullptr)
    {
        return;
    }
    // Counting comes before adding, so this request raises only the selections the entity already
    // had. In the other order the new one would be counted as well. On a second request for an
    // entity, the first selection goes up by one and the second then joins it.
    mGraphics.addToSelectionCount(id);
    mGraphics.addSelection(selection);
}

void ZKEntitySelectionListener::handleRemoveSelections(unsigned int guid, bool force)
{
    // The result is dropped: an entity without a selection is no error here.
    mGraphics.unselectEntity(guid, force);
}

void ZKEntitySelectionListener::handleRemoveAllSelections()
{
    mGraphics.clearAllSelections();
}
