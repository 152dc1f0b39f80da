#pragma once
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IQXCameraMgr;
class IQXCameraSwitcher;
class IZKACameraInputState;
class QXCameraFirstPerson;

// Flies the free camera in debug mode: forwards wins over backwards and right over left, and the
// stick turns it about its own position. Any other camera, or outside debug mode, is left alone;
// the camera input state is read every frame regardless.
class QXCameraInputHandler : public IZKAInputHandler
{
public:
    // Owns cameraState.
    QXCameraInputHandler(IQXCameraMgr& cameras, IQXCameraSwitcher& switcher, IZKACameraInputState* cameraState,
                         IIALInputState const& input);
    ~QXCameraInputHandler() override;
    QXCameraInputHandler(QXCameraInputHandler const&) = delete;
    QXCameraInputHandler& operator=(QXCameraInputHandler const&) = delete;

    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    void moveCamera(QXCameraFirstPerson& camera) const;
    void rotateCamera(QXCameraFirstPerson& camera) const;

    IQXCameraMgr& mCameras;
    IQXCameraSwitcher& mSwitcher;
    IZKACameraInputState* mpCameraState;
    IIALInputState const& mInput;
};
