#pragma once
#include "render/material/IZKRTextureGenOp.h"

// The name and the active flag every operation keeps.
class ZKRTextureGenOp : public IZKRTextureGenOp
{
public:
    ZKStringToken getName() const override { return mName; }
    void setName(ZKStringToken const& name) override { mName = name; }
    bool isActive() const override { return mActive; }
    void setActive(bool active) override { mActive = active; }

private:
    bool mActive = true;
    ZKStringToken mName;
};
