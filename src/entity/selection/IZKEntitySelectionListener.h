#pragma once
#include "core/message/ZKUListener.h"

class IRALDevice;
class IZKRCameraMgr;
class IZKSettingManager;
class ZKEntitySelectionFactory;

// Receives the clearing and drawing requests of selection graphics ("ClearSelectionGraphics" with
// "GUID" and "ForceClear", default true; "RemoveAllEntitySelectionGraphics";
// "RenderSelectionGraphics"; an entity's "EntityRemovedFromWorld", a forced clear) and hands them
// to the store of its kind.
class IZKEntitySelectionListener : public ZKUListener
{
public:
    IZKEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                               ZKEntitySelectionFactory& factory, IRALDevice& device, IZKRCameraMgr& cameras);
    ~IZKEntitySelectionListener() override;

    void processMessage(ZKUMessage const& message) override;

    virtual void handleRenderSelection() = 0;
    virtual void handleAddSelection(ZKUMessage const& message) = 0;
    virtual void handleRemoveSelections(unsigned int guid, bool force) = 0;
    virtual void handleRemoveAllSelections() = 0;

protected:
    IZKSettingManager& mSettings;
    ZKEntitySelectionFactory& mFactory;
    IRALDevice& mDevice;
    IZKRCameraMgr& mCameras;
};
