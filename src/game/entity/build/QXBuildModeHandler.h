#pragma once
#include "core/message/ZKUListener.h"
#include "game/entity/build/IQXGlobalModeManager.h"
#include "game/entity/build/QXBuildModeCommon.h"
#include "game/entity/build/QXSharedBuildHandler.h"
#include "game/setting/QXModeEntryCounter.h"

// Owns the build and delete modes of an exhibit and the shared build logic, for the whole run.
// The modes are set and unset by their entry counters ("BuildModeEntered"/"BuildModeExited",
// "DeleteModeEntered"/"DeleteModeExited"); setting one swaps the players' input mode to it.
class QXBuildModeHandler : public ZKUListener, public IQXGlobalModeManager
{
public:
    QXBuildModeHandler(QXBuildItemSpawner::Services const& services, QXEntitySlotMatcher& matcher,
                       IZKErrorHandler& errors);
    ~QXBuildModeHandler() override;
    QXBuildModeHandler(QXBuildModeHandler const&) = delete;
    QXBuildModeHandler& operator=(QXBuildModeHandler const&) = delete;

    // Deactivates the current mode, swaps the input mode, then activates the new one.
    void setMode(IQXGlobalMode* mode) override;
    // Only the current mode is unset; no input mode is sent.
    void unsetMode(IQXGlobalMode* mode) override;
    // "ApplyOperatorRecursivelyToBuildItems": "PropertyKey", "GUID", "RecurseToSlots" (default true).
    void processMessage(ZKUMessage const& message) override;

    IQXGlobalMode* getCurrentMode() const { return mCurrentMode; }
    QXSharedBuildHandler& getSharedBuildHandler() { return mShared; }

private:
    void swapInputModes(IQXGlobalMode const& mode);

    QXSharedBuildHandler mShared;
    QXBuildModeCommon mCommon;
    IQXGlobalMode* mCurrentMode = nullptr;
    int mCurrentInputMode = -1;
    QXModeEntryCounter mBuildCounter;
    QXModeEntryCounter mDeleteCounter;
};
