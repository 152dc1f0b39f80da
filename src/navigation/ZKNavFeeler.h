#pragma once
#include "core/math/ZKUVector3.h"

class ZKNavShape;
struct ZKNavRepBridge;

// A probe on a ledge: from the middle of an edge it reaches past it (the hook) and looks 10 m down
// for ground or water to jump to.
struct ZKNavFeeler
{
    static constexpr float kLookDown = 10.0f;

    ZKUVector3 getHooksMaximumPos() const { return mHook + ZKUVector3(0.0f, -kLookDown, 0.0f); }

    ZKUVector3 mPosition;
    ZKUVector3 mDirection{0.0f, 0.0f, 1.0f};
    ZKUVector3 mHook;
    ZKNavRepBridge* mBridge = nullptr;
    ZKNavShape* mOwner = nullptr;
};
