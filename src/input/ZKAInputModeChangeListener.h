#pragma once
#include "core/message/ZKUListener.h"
#include "input/ZKAInputModeMgr.h"
#include "input/ZKAModalUIHandler.h"

class IZKPropertyMap;

// Applies SetInputMode and SwapInputModes to the players' mode managers; owns the modal UI
// handler, which hears of every SetInputMode first.
class ZKAInputModeChangeListener : public ZKUListener
{
public:
    ZKAInputModeChangeListener(IZKUMessageHandler& bus, ZKAInputModeMgrList const& managers);

    void processMessage(ZKUMessage const& message) override;
    ZKAModalUIHandler const& getModalUIHandler() const { return mModalUIHandler; }

    // Writes SubMode and InputMode into the outputs where present; true when InputMode is.
    static bool getInputMode(IZKPropertyMap const& map, int& subMode, int& inputMode);

private:
    void handleSetInputMode(IZKPropertyMap const& map);
    void handleSwapInputModes(IZKPropertyMap const& map);
    void activateForPlayer(int player, int mode, int subMode);

    ZKAInputModeMgrList const& mManagers;
    ZKAModalUIHandler mModalUIHandler;
};
