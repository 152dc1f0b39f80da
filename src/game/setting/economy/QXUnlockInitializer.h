#pragma once

class IZKErrorHandler;
class IZKUResourceManager;
class ZKANewManager;
class ZKAUnlockManager;

// Fills the unlock manager and the new-item markers from "Economy/UnlockData.xml": every key its
// "PropertyKeys" lists holds vectors of unlockable entries, each handed to both. All of its work is
// done on construction.
class QXUnlockInitializer
{
public:
    QXUnlockInitializer(ZKAUnlockManager& unlocks, ZKANewManager& newItems, IZKUResourceManager& resources,
                        IZKErrorHandler& errors);
};
