#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "input/ZKAInputModeMgr.h"

#include <optional>
#include <vector>

class IZKPropertyMap;

// Puts every player into ZKIM_MODAL while a modal layout is up and brings each back to the mode it
// had when the first one opened, no mode (-1) included. An explicit mode change while modal is not
// undone on leaving.
class ZKAModalUIHandler : public ZKUListener
{
public:
    ZKAModalUIHandler(IZKUMessageHandler& bus, ZKAInputModeMgrList const& managers);

    void processMessage(ZKUMessage const& message) override;
    // Called by the mode change listener before it applies a SetInputMode.
    void handleSetInputMode(IZKPropertyMap const& map);
    int getModalCount() const { return mModalCount; }

private:
    void doModalModeChangeCheck();
    void handleSwapInputModes(IZKPropertyMap const& map);

    ZKAInputModeMgrList const& mManagers;
    // Empty where nothing is to be restored; a player who had no mode holds -1.
    std::vector<std::optional<int>, ZKAllocator<std::optional<int>, ZKAInputModeMgr::kAllocBucket>>
        mSavedModes;
    int mModalCount = 0;
};
