#pragma once
#include "entity/selection/IZKEntitySelectionListener.h"

class IZKErrorHandler;
class ZKEntityMultiSelectionGraphics;

// Marks the build entities the player can act on: "AddBuildEntitySelectedGraphic" and
// "AddBuildEntityUnselectedGraphic" make a selection of the entity the map's "GUID" names in the
// current setting, all drawn through one multi-selection store; while something is selected, the
// unselected marks hold still. A request for a GUID no entity of the setting has is reported.
class QXBuildEntitySelectionListener : public IZKEntitySelectionListener
{
public:
    QXBuildEntitySelectionListener(IZKUMessageHandler& bus, IZKSettingManager& settings,
                                   ZKEntitySelectionFactory& factory, ZKEntityMultiSelectionGraphics& graphics,
                                   IRALDevice& device, IZKRCameraMgr& cameras, IZKErrorHandler& errors);
    ~QXBuildEntitySelectionListener() override;

    void processMessage(ZKUMessage const& message) override;
    // Draws with the current camera; nothing before there is one.
    void handleRenderSelection() override;
    // The base's hook; the build messages add their selections themselves.
    void handleAddSelection(ZKUMessage const&) override {}
    void handleRemoveSelections(unsigned int guid, bool force) override;
    void handleRemoveAllSelections() override;

private:
    void addSelection(ZKUMessage const& message, bool selected);

    ZKEntityMultiSelectionGraphics& mGraphics;
    IZKErrorHandler& mErrors;
};
