#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKIdentifier.h"

class IZKUMessageHandler;

// One build slot the GUI offers as a swappable set of items, shown at its proxy entity and offered
// by an unlockable.
class QXInExhibitPlayset
{
public:
    QXInExhibitPlayset(ZKEntityHandle const& slot, ZKEntityHandle const& proxy, ZKIdentifier const& id,
                       IZKUMessageHandler& bus);

    ZKEntityHandle const& getProxyEntity() const { return mProxy; }
    ZKIdentifier const& getID() const { return mID; }
    // Whether the slot shows one of its default items; false when the slot is gone.
    bool isDefault() const;
    // The slot moves on to its next item ("BuildNextItemInSlot").
    void swapPlayset(int playerID) const;

private:
    ZKEntityHandle mSlot;
    ZKEntityHandle mProxy;
    ZKIdentifier mID;
    IZKUMessageHandler& mBus;
};
