#pragma once
#include "entity/selection/IZKEntitySelectionListener.h"

class IZKErrorHandler;
class ZKEntitySelectionGraphics;

// The game's ordinary selection listener: "AddSelectionGraphic" makes a selection of the entity
// its "GUID" names in the current setting, and every request acts on one store.
class ZKEntitySelectionListener : public IZKEntitySelectionListener
{
public:
    ZKEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                              ZKEntitySelectionFactory& factory, ZKEntitySelectionGraphics& graphics,
                              IRALDevice& device, IZKRCameraMgr& cameras, IZKErrorHandler& errors);
    ~ZKEntitySelectionListener() override;

    void processMessage(ZKUMessage const& message) override;
    // Draws with the current camera; nothing before there is one.
    void handleRenderSelection() override;
    void handleAddSelection(ZKUMessage const& message) override;
    void handleRemoveSelections(unsigned int guid, bool force) override;
    void handleRemoveAllSelections() override;

private:
    ZKEntitySelectionGraphics& mGraphics;
    IZKErrorHandler& mErrors;
};
