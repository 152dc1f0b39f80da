#pragma once
// A camera whose every picking ray runs along a set direction, and a camera manager answering it.
#include "core/math/ZKUTransform.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

class RayCamera final : public ZKRCamera
{
public:
    void setProj(ZKUTransform const&) override {}
    void getProj(ZKUTransform& out) const override { out = ZKUTransform(); }
    void rayFromScreenCoords(float, float, ZKUVector3& origin, ZKUVector3& direction) const override
    {
        origin = ZKUVector3::kVectorOrigin;
        direction = ray;
    }
    ZKUVector3 ray{0.0f, 0.0f, -1.0f};
};

struct Cameras final : IZKRCameraMgr
{
    ZKRCamera* getCurrentCamera() const override { return camera; }
    ZKRCamera* camera = nullptr;
};
