#pragma once
#include "core/message/ZKUListener.h"

class IRALDevice;
class IZKEntity;
class IZKErrorHandler;
class IZKPropertyMap;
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
    // The entity of the current setting whose GUID the request's "GUID" names; a request naming none
    // (no map, GUID 0, an unknown GUID) is reported as "A <what> for GUID n, ..." and gives null.
    IZKEntity* findRequestedEntity(IZKPropertyMap const* request, char const* what, IZKErrorHandler& errors) const;

    IZKSettingManager& mSettings;
    ZKEntitySelectionFactory& mFactory;
    IRALDevice& mDevice;
    IZKRCameraMgr& mCameras;
};
