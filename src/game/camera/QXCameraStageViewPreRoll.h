#pragma once
#include "core/string/ZKStringToken.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class QXBackdropCameraManager;
class ZKCameraBase;

// The opening flight of a stage-view camera: once in the life of its controller, from the view of
// the backdrop's "PreRollCamera" to the stage view's home view in "PreRollTime" seconds along the
// ease-out e = x(2 - x); at its end the tool-well panel is told that the tools may be used.
class QXCameraStageViewPreRoll
{
public:
    QXCameraStageViewPreRoll(ZKCameraBase& camera, QXBackdropCameraManager& cameras, IZKPropertyMap const& map,
                             IZKUMessageHandler& bus);

    // A flight still to play or playing.
    bool isValid() const { return mActive && mElapsed < mDuration; }
    // On activation: takes the start view the first time; without a flight, the home view goes on
    // the camera.
    void reset();
    // One frame of the flight. Always true.
    bool update(float dt);
    void dispatchAllowInventoryMessage() const;

    float getElapsed() const { return mElapsed; }
    // The flight ended on the last update (cleared by reset).
    bool hasJustLanded() const { return mJustLanded; }
    // Frames the flight has played.
    unsigned int getFrames() const { return mFrames; }
    ZKStringToken const& getCameraName() const { return mCameraName; }
    float getDuration() const { return mDuration; }

private:
    IZKUMessageHandler& mBus;
    ZKCameraBase& mCamera;
    bool mActive = false;
    bool mStartCaptured = false;
    QXBackdropCameraManager& mCameras;
    ZKStringToken mCameraName;
    QXCameraTransitionEssentials mStart;
    QXCameraTransitionEssentials mEnd;
    float mDuration = 1.0f;
    float mElapsed = 0.0f;
    unsigned int mFrames = 0;
    bool mJustLanded = false;
};
