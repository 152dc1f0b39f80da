#pragma once
#include "core/math/ZKUVector3.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IZKRCameraMgr;
class IZKSettingManager;
class IZKWindow;

// The point in the world where the player's tools act: along the current camera's ray through the
// pointer, at the camera's tool-plane distance, so a tool hovers at a fixed depth before the camera.
// Recomputed on activation and every update; kept while there is no setting or no camera.
class ZKToolPlaneCursorLocationHandler : public IZKAInputHandler
{
public:
    // Without a camera manager the position stays where it is.
    ZKToolPlaneCursorLocationHandler(IZKSettingManager const& settings, IZKRCameraMgr const* cameras,
                                     IZKWindow const& window, IIALInputState const& state)
        : mSettings(settings), mpCameras(cameras), mWindow(window), mState(state)
    {
    }

    void activate() override { update(); }
    void deactivate() override {}
    void update() override;

    // The tool-plane point under the pixel; out is left alone without a setting or a camera.
    void getTargetPosition(int x, int y, ZKUVector3& out) const;
    // The pointer's point, unless a game object stands between it and the screen centre's point,
    // which is then taken.
    void calculateValidStartingPosition(ZKUVector3& out) const;
    ZKUVector3 const& getPosition() const { return mPosition; }

private:
    IZKSettingManager const& mSettings;
    IZKRCameraMgr const* mpCameras;
    IZKWindow const& mWindow;
    IIALInputState const& mState;
    ZKUVector3 mPosition;
};
