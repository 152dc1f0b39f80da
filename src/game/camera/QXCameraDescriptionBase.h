#pragma once
#include "game/camera/IZKCameraDescriptionBase.h"
#include "game/camera/QXCameraDescriptionBaseData.h"
#include "game/camera/ZKCameraDescriptionData.h"
#include "game/camera/ZKCameraDescriptionPerspectiveData.h"

// A game camera's description, read from a backdrop's camera map with the scene camera the finder
// found. A temporary: the camera copies what it needs when it is built from it.
class QXCameraDescriptionBase : public IZKCameraDescriptionBase
{
public:
    QXCameraDescriptionBase(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder,
                            IZKErrorHandler& errors);

    // Every game camera description reports the free camera's type.
    int getCameraType() const override { return 1; }
    int getCameraSubType() const override { return 0; }
    float getNearClip() const override { return mCamera.nearClip; }
    float getFarClip() const override { return mCamera.farClip; }
    float getAspectRatio() const override { return mCamera.aspectRatio; }
    ZKUVector3 getPosition() const override { return mCamera.position; }
    ZKUVector3 getUp() const override { return mCamera.up; }
    ZKUVector3 getRight() const override { return mCamera.getRight(); }
    ZKUVector3 getDir() const override { return mCamera.direction; }
    float getFOVY() const override { return mPerspective.fieldOfView; }
    ZKString const& getId() const override { return mGame.id; }
    int getNumHideTypes() const override { return static_cast<int>(mGame.hideTypes.size()); }
    int getHideType(int index) const override { return mGame.hideTypes[static_cast<unsigned int>(index)]; }
    bool getShadowFocusBox(ZKRAABox& box) const override;
    float getToolPlaneDistance() const override { return mGame.toolPlaneDistance; }

    // The loader fits the aspect to the screen.
    void setAspectRatio(float aspect) { mCamera.aspectRatio = aspect; }

private:
    ZKCameraDescriptionData mCamera;
    ZKCameraDescriptionPerspectiveData mPerspective;
    QXCameraDescriptionBaseData mGame;
};
