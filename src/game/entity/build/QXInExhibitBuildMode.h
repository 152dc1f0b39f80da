#pragma once
#include "game/entity/build/IQXGlobalMode.h"

class IZKUMessageHandler;
class QXBuildModeCommon;
class QXSharedBuildHandler;

// Building in an exhibit (input mode 12): the shared handler builds in build mode, the items hear
// "OnEnterBuildMode" and every empty slot shows its preview; leaving says "BuildModeQuit", takes
// the previews away and lets the items hear "OnExitBuildMode".
class QXInExhibitBuildMode final : public IQXGlobalMode
{
public:
    static constexpr int kInputMode = 12;

    QXInExhibitBuildMode(IZKUMessageHandler& bus, QXBuildModeCommon& common, QXSharedBuildHandler& shared)
        : mBus(bus), mCommon(common), mShared(shared)
    {
    }

    void update() override {}
    void activate() override;
    void deactivate() override;
    int getInputMode() const override { return kInputMode; }

private:
    IZKUMessageHandler& mBus;
    QXBuildModeCommon& mCommon;
    QXSharedBuildHandler& mShared;
};
