#include "entity/selection/ZKEntitySelectionListener.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "entity/selection/ZKEntitySelectionGraphics.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKUPropKeys.h"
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
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
    unsigned int const guid = map->getPropertyConst<unsigned int>(kGUIDToken, noGUID);
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    IZKEntity* const entity = entities != nullptr ? entities->getEntityByGUID(guid) : nullptr;
    if (entity == nullptr)
    {
        ZKString line;
        line.printf(
            "A selection graphic for GUID %u, which no entity of the current setting has, is not made.",
            guid);
        mErrors.report(line.c_str());
        return;
    }
    unsigned int const id = entity->getId();
    IZKEntitySelection* const selection = mFactory.createEntitySelection(map, id, entity);
    if (selection == nullptr)
    {
        return;
    }
    mGraphics.addToSelectionCount(id);
    mGraphics.addSelection(selection);
}

void ZKEntitySelectionListener::handleRemoveSelections(unsigned int guid, bool force)
{
    mGraphics.unselectEntity(guid, force);
}

void ZKEntitySelectionListener::handleRemoveAllSelections()
{
    mGraphics.clearAllSelections();
}
