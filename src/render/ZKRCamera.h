#pragma once

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRFrustum.h"

class IZKCameraDescription;
class ZKULineSegment;
class ZKUVector2;

// Where the viewer stands and how the scene is projected. Synchronising pushes the view or the
// projection into the renderer (gR) and rebuilds the world frustum; the queries (getView, getProj,
// picking rays, projected points) push nothing and work from the current parameters. Screen sizes
// are the renderer's.
class ZKRCamera
{
public:
    // The world's up direction, which setViewDir builds the camera's axes around.
    static ZKUVector3 const sDefaultUpVector;

    ZKRCamera();
    // Clip distances, aspect and placement of the description; a near clip below 0.1 becomes 0.1.
    explicit ZKRCamera(IZKCameraDescription const& description);
    virtual ~ZKRCamera() = default;

    virtual int getCameraType() const { return 0; }
    virtual void init() {}
    virtual void update(float) {}
    // The projection from the parameters becomes the camera's and the renderer's.
    virtual void syncProj();
    // Takes a projection matrix and derives the parameters back from it.
    virtual void setProj(ZKUTransform const& proj) = 0;
    // The projection of the parameters, not stored.
    virtual void getProj(ZKUTransform& out) const = 0;
    // The ray under screen coordinates u and v in 0..1 (0, 0 the top left); direction unnormalised.
    virtual void rayFromScreenCoords(float u, float v, ZKUVector3& origin, ZKUVector3& direction) const = 0;
    virtual ZKUVector3 const& getApparentPosition() const { return mPosition; }

    // Looks from position at target; up is made square to the direction.
    void setView(ZKUVector3 const& position, ZKUVector3 const& target, ZKUVector3 const& up, bool sync);
    // Turns to the direction (kept as given) with the world's up; the position stays.
    void setViewDir(ZKUVector3 const& direction, bool sync);
    // The view from the vectors becomes the camera's and the renderer's.
    void syncView();
    // Takes a world-to-camera matrix; the eye point and the axes are derived from it.
    void setView(ZKUTransform const& view);
    // The view of the vectors, not stored.
    ZKUTransform getView() const;
    void updateWorldCameraFrustum();

    // The ray under a pixel, length long (0 means the far clip distance).
    void getPickingRay(float x, float y, ZKULineSegment& segment, float length) const;
    void getPickingRay(int x, int y, ZKULineSegment& segment, float length) const;
    // The pixel a world point lands on; a point on the camera's plane lands off the screen at
    // (-1, -1).
    void projectPoint(ZKUVector3 const& point, ZKUVector2& screen) const;

    float getNearClip() const { return mNear; }
    // Takes effect with the next syncProj.
    void setNearClip(float nearClip) { mNear = nearClip; }
    float getFarClip() const { return mFar; }
    float getAspectRatio() const { return mAspect; }
    ZKUVector3 const& getPosition() const { return mPosition; }
    // Takes effect with the next syncView.
    void setPosition(ZKUVector3 const& position) { mPosition = position; }
    ZKUVector3 const& getUp() const { return mUp; }
    ZKUVector3 const& getRight() const { return mRight; }
    ZKUVector3 const& getViewDir() const { return mDir; }
    ZKUTransform const& getViewMatrix() const { return mView; }
    ZKUTransform const& getProjMatrix() const { return mProj; }
    ZKRFrustum const& getWorldFrustum() const { return mFrustum; }

    // A transform from the console matrix library's rows; with three rows the fourth is
    // (0, 0, 0, 1).
    static ZKUTransform fromRows(float const (*rows)[4], int rowCount);

protected:
    // The matrix becomes the projection of the camera and the renderer.
    void storeProj(ZKUTransform const& proj);

    float mNear = 0.1f;
    float mFar = 1000.0f;
    float mAspect = 1.0f;
    ZKUTransform mProj;
    ZKUVector3 mPosition;
    ZKUVector3 mUp = ZKUVector3::kVectorAxisZ;
    ZKUVector3 mRight = ZKUVector3::kVectorAxisX;
    ZKUVector3 mDir = ZKUVector3::kVectorAxisY;
    ZKUTransform mView;
    ZKRFrustum mFrustum;
};
