/*
 * Adds build marks to the base selection listener and keeps them in a multi-selection store that
 * it only borrows. processMessage takes the two build messages and leaves the rest to the base;
 * addSelection checks the request, finds the entity, makes the selection and files it as selected
 * or unselected. The handle methods draw or clear what the store holds.
 */
#include "game/entity/build/QXBuildEntitySelectionListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/selection/ZKEntityMultiSelectionGraphics.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/IZKRCameraMgr.h"
#include "property/value/ZKPropertyMapMessage.h"

QXBuildEntitySelectionListener::QXBuildEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                                                               ZKEntitySelectionFactory& factory,
                                                               ZKEntityMultiSelectionGraphics& graphics,
                                                               IRALDevice& device, IZKRCameraMgr& cameras,
                                                               IZKErrorHandler& errors)
    : IZKEntitySelectionListener(bus, settings, factory, device, cameras), mGraphics(graphics), mErrors(errors)
{
    // Only the two added messages are subscribed here, and the destructor removes the same two; a
    // further one belongs in both places.
    bus.subscribeToMessage(QXMessageTypes::AddBuildEntitySelectedGraphic, this);
    bus.subscribeToMessage(QXMessageTypes::AddBuildEntityUnselectedGraphic, this);
}

QXBuildEntitySelectionListener::~QXBuildEntitySelectionListener()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::AddBuildEntitySelectedGraphic, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::AddBuildEntityUnselectedGraphic, this);
}

void QXBuildEntitySelectionListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::AddBuildEntityUnselectedGraphic)
    {
        addSelection(message, false);
    }
    else if (type == QXMessageTypes::AddBuildEntitySelectedGraphic)
    {
        addSelection(message, true);
    }
    else
    {
        // Without this call the messages the base handles would be lost, since this override
        // receives them first.
        IZKEntitySelectionListener::processMessage(message);
    }
}

void QXBuildEntitySelectionListener::addSelection(ZKUMessage const& message, bool selected)
{
    // Guards the static_cast below, which does not check the message's class itself.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    IZKEntity* const entity = findRequestedEntity(map.get(), "build selection graphic", mErrors);
    if (entity == nullptr)
    {
        return;
    }
    IZKEntitySelection* const selection = mFactory.createEntitySelection(map, entity->getId(), entity);
    // The factory may return no selection; the count must then stay as it was, so both calls sit
    // inside this test.
    if (selection != nullptr)
    {
        // Counted under the entity's id, the same kind of key that handleRemoveSelections passes
        // on to the store.
        mGraphics.addToSelectionCount(entity->getId());
        mGraphics.addSelection(selection, selected);
    }
}

void QXBuildEntitySelectionListener::handleRenderSelection()
{
    // Decided afresh at each draw, so the unselected marks resume at the first draw after the last
    // selected one is gone. It comes before the camera test and so also holds when nothing can be
    // drawn.
    if (mGraphics.getNumSelectedGraphics() > 0)
    {
        mGraphics.pauseUnselected();
    }
    else
    {
        mGraphics.unpauseUnselected();
    }
    if (ZKRCamera* const camera = mCameras.getCurrentCamera())
    {
        mGraphics.render(mDevice, *camera);
    }
}

void QXBuildEntitySelectionListener::handleRemoveSelections(unsigned int guid, bool force)
{
    mGraphics.unselectEntity(guid, force);
}

void QXBuildEntitySelectionListener::handleRemoveAllSelections()
{
    mGraphics.clearAllSelections();
}
