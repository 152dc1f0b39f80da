#pragma once
#include "game/entity/build/IQXGlobalMode.h"

class QXBuildModeCommon;

// Deleting in an exhibit (input mode 24): the items hear "OnEnterDeleteMode" and, on leaving,
// "OnExitBuildMode"; the deletions arrive as "DeleteItemInSlot" requests.
class QXInExhibitDeleteMode final : public IQXGlobalMode
{
public:
    static constexpr int kInputMode = 24;

    explicit QXInExhibitDeleteMode(QXBuildModeCommon& common) : mCommon(common) {}

    void update() override {}
    void activate() override;
    void deactivate() override;
    int getInputMode() const override { return kInputMode; }

private:
    QXBuildModeCommon& mCommon;
};
