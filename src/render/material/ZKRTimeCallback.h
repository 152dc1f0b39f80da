#pragma once
#include "render/material/ZKRMaterialCB.h"

class ZKUTimekeeper;

// Writes "FrameTime": the game time in seconds. It joins no group itself; its owner registers it.
class ZKRTimeCallback : public ZKRMaterialCB::CallbackObject
{
public:
    ZKRTimeCallback(ZKUUniqueID& ids, ZKUTimekeeper const& timekeeper);

    void onApply(ZKRMaterialCB::Context& context) override;

private:
    float mTime = 0.0f;
    ZKUTimekeeper const& mTimekeeper;
};
