/*
 * Refreshes the camera input state and, when the free camera is current in debug mode, turns it
 * into camera steps. Movement is applied before rotation, so the steps of an update still follow
 * the view from before its turn.
 */
#include "game/camera/QXCameraInputHandler.h"

#include "core/math/ZKUVector2.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/camera/IQXCameraSwitcher.h"
#include "game/camera/QXCameraFirstPerson.h"
#include "input/IZKACameraInputState.h"

// cameraState must not be null, as update calls it at once; the destructor deletes it, so it must
// come from new and have no other owner.
QXCameraInputHandler::QXCameraInputHandler(IQXCameraMgr& cameras, IQXCameraSwitcher& switcher,
                                           IZKACameraInputState* cameraState, IIALInputState const& input)
    : mCameras(cameras), mSwitcher(switcher), mpCameraState(cameraState), mInput(input)
{
}

QXCameraInputHandler::~QXCameraInputHandler()
{
    delete mpCameraState;
}

void QXCameraInputHandler::update()
{
    mpCameraState->updateState(mInput);
    // The order matters: the current camera is asked for its type only once there is known to be
    // one.
    if (!mCameras.hasCurrentCamera() || !mSwitcher.inDebugMode() ||
        mCameras.getCurrentCamera()->getCameraType() != 1)
    {
        return;
    }
    // Type 1 does not prove the class, since game camera descriptions report 1 as well; the cast
    // does.
    if (auto* const camera = dynamic_cast<QXCameraFirstPerson*>(mCameras.getCurrentCamera()))
    {
        moveCamera(*camera);
        rotateCamera(*camera);
    }
}

void QXCameraInputHandler::moveCamera(QXCameraFirstPerson& camera) const
{
    if (mpCameraState->isMovingForwards())
    {
        camera.moveCameraForwards(1.0f);
    }
    else if (mpCameraState->isMovingBackwards())
    {
        camera.moveCameraBackwards(1.0f);
    }
    // Tested apart from forwards and backwards, so both axes can act in one update.
    if (mpCameraState->isMovingRight())
    {
        camera.moveCameraStrafeRight(1.0f);
    }
    else if (mpCameraState->isMovingLeft())
    {
        camera.moveCameraStrafeLeft(1.0f);
    }
}

void QXCameraInputHandler::rotateCamera(QXCameraFirstPerson& camera) const
{
    if (mpCameraState->cameraIsRotating())
    {
        ZKUVector2 rotation;
        mpCameraState->getCameraRotation(rotation);
        // x is the yaw in radians, y the amount added to the height of the view direction.
        camera.rotateAroundCurrentPosition(rotation.x, rotation.y);
    }
}
