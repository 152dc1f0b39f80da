#pragma once
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKANewUnlockListener.h"
#include "logic/progress/ZKARankContainerManager.h"
#include "logic/progress/ZKASpendableUnlock.h"
#include "logic/progress/ZKAUnlockManager.h"

class IZKUResourceManager;
class ZKATokenConstants;
class ZKString;

// Interim: stands at the economy manager's place until the settings, saves and economy work builds
// it. It makes what that manager makes and keeps: the rank ladders of "Economy/ExhibitRanks.xml",
// the unlock and new-item managers filled from "Economy/UnlockData.xml", the new-unlock listener
// and the tokens to unlock with. Nothing spends, saves or loads them yet.
class QXInterimEconomy
{
public:
    QXInterimEconomy(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                     ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors);

    ZKAUnlockManager const& getUnlockManager() const { return mUnlocks; }
    ZKAUnlockManager& getUnlockManager() { return mUnlocks; }
    ZKANewManager& getNewManager() { return mNewItems; }
    // "Economy: tokens 0; unlockables A (locked), ...; rank ladders B (3 ranks), ..." for the report.
    ZKString describe() const;

private:
    // Every vector the unlock data lists under "PropertyKeys" feeds both managers.
    void loadUnlockData(IZKUResourceManager& resources);

    ZKURefCountedConstPtr<IZKPropertyMap> mRankData;
    ZKARankContainerManager mRanks;
    ZKAUnlockManager mUnlocks;
    ZKANewManager mNewItems;
    ZKANewUnlockListener mNewUnlocks;
    ZKASpendableUnlock mTokens;
    IZKErrorHandler& mErrors;
};
