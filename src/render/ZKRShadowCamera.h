#pragma once
#include "core/math/ZKUTransform.h"
#include "render/ZKROrthogonalCamera.h"
#include "render/ZKRPointCloud.h"

class ZKRAABox;
class ZKUVector2;

// The orthographic camera the shadow depth map is drawn from, fitted every frame to what the
// viewer sees of the shadow focus box, looking along the primary light. Its near plane lies 5
// units in front of it whatever the scene.
class ZKRShadowCamera : public ZKROrthogonalCamera
{
public:
    static constexpr float kLightDistance = 1000.0f;
    static constexpr float kDegenerateAxis = 0.0055f;
    static constexpr float kMinDepthRange = 2.0f * kDegenerateAxis;
    static constexpr float kNearPlane = 5.0f;
    static constexpr unsigned int kReservedPoints = 36;

    ZKRShadowCamera();

    // Fits the camera to the part of the box the view camera sees (the whole box when it sees
    // none); uvScale is the part of the shadow texture the depth copy fills. Always true.
    bool setup(ZKRCamera const& viewCamera, ZKUVector3 const& lightDirection, ZKRAABox const& focusBox,
               ZKUVector2 const& uvScale);
    // The view and the projection become the renderer's.
    void apply();

    // Camera to world for a light along the direction, centred on the fitted points.
    void getDstCameraToWorld(ZKUVector3 const& lightDirection, ZKUTransform& out) const;
    void calculateOrthoParamsForStaticShadow(ZKRAABox const& lightBox, float& width, float& height,
                                             float& nearClip, float& farClip) const;
    void calculateOrthoParamsForDynamicShadow(ZKRAABox const& worldBox, float& width, float& height,
                                              float& nearClip, float& farClip) const;
    bool finishCamera(ZKUTransform const& cameraToWorld, ZKUVector2 const& uvScale, float width, float height,
                      float nearClip, float farClip);
    void adjustFinalDistance(ZKUTransform& cameraToWorld, float& nearClip, float& farClip) const;

    ZKUTransform const& getWorldToTexture() const { return mWorldToTexture; }
    ZKUTransform const& getLightView() const { return mLightView; }
    ZKUTransform const& getCameraToWorld() const { return mCameraToWorld; }
    ZKUTransform const& getLightProj() const { return mProjection; }
    ZKUTransform const& getViewProjection() const { return mViewProjection; }
    ZKRPointCloud const& getPointCloud() const { return mCloud; }

private:
    // Width and height over the light-space points, each at least the minimum extent.
    void fitAcross(float& width, float& height) const;

    ZKUTransform mWorldToTexture;
    ZKUTransform mLightView;
    ZKUTransform mCameraToWorld;
    ZKUTransform mProjection;
    ZKUTransform mViewProjection;
    ZKRPointCloud mCloud;
};
