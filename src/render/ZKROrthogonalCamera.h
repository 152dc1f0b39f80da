#pragma once

#include "render/ZKRCamera.h"

// A camera with a parallel projection over a view width in world units; the height is the width
// over the aspect.
class ZKROrthogonalCamera : public ZKRCamera
{
public:
    ZKROrthogonalCamera() = default;

    // Rebuilds both matrices.
    void init() override;
    void update(float dt) override;
    // Reads near, far, width and aspect back with the reciprocal estimate.
    void setProj(ZKUTransform const& proj) override;
    void getProj(ZKUTransform& out) const override;
    void rayFromScreenCoords(float u, float v, ZKUVector3& origin, ZKUVector3& direction) const override;

    float getWidth() const { return mWidth; }
    void setWidth(float width) { mWidth = width; }

private:
    float mWidth = 1.0f;
};
