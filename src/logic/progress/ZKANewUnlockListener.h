#pragma once
#include "core/message/ZKUListener.h"

class IZKNewManager;

// Marks an item new on its "UnlockEvent" and clears it on "NewItemUsed"; both name the item under
// "UnlockableID".
class ZKANewUnlockListener final : public ZKUListener
{
public:
    ZKANewUnlockListener(IZKNewManager& newManager, IZKUMessageHandler& messageHandler);

    void processMessage(ZKUMessage const& message) override;

private:
    IZKNewManager& mNewManager;
};
