#pragma once

#include "render/ZKRCamera.h"

class IZKCameraDescriptionPerspective;

// A camera with a vertical field of view. Crops take fractions of the full image height off its
// top and bottom; the width shrinks with them, so the visible part keeps the camera's aspect.
class ZKRPerspectiveCamera : public ZKRCamera
{
public:
    ZKRPerspectiveCamera() = default;
    explicit ZKRPerspectiveCamera(IZKCameraDescriptionPerspective const& description);

    void setProj(float nearClip, float farClip, float aspect, float fovY, float topCrop, float bottomCrop,
                 bool sync);
    // Derives the parameters so that getProj rebuilds the matrix; of the full images that do, the
    // one with the least crop is taken.
    void setProj(ZKUTransform const& proj) override;
    void getProj(ZKUTransform& out) const override;
    void rayFromScreenCoords(float u, float v, ZKUVector3& origin, ZKUVector3& direction) const override;
    // The horizontal field of view of a vertical one at an aspect.
    virtual float computeFOVX(float fovY, float aspect) const;

    float getFOVY() const { return mFOVY; }
    float getTopCrop() const { return mTopCrop; }
    float getBottomCrop() const { return mBottomCrop; }

private:
    float mFOVY = 0.7853982f;
    float mTopCrop = 0.0f;
    float mBottomCrop = 0.0f;
};
