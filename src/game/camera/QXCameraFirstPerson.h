#pragma once
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraBase.h"

// The free-flying development camera: no controller, moved only by the camera input handler. It
// flies along its view and right vectors and turns about its own position, never looking straight
// up or down.
class QXCameraFirstPerson : public ZKCameraBase, public ZKUListener
{
public:
    // Units moved by a call at amount 1.
    static constexpr float kMoveStep = 0.2f;
    // A turn step is the move step over this: 0.025 rad.
    static constexpr float kTurnDivisor = 8.0f;

    // Listens to "SetDebugGameState".
    explicit QXCameraFirstPerson(IZKUMessageHandler& bus);

    int getCameraType() const override { return 1; }
    // Pushes projection and view.
    void update(float seconds) override;
    // Puts the initial view on the camera.
    void resetToCurrentView() override;
    void processMessage(ZKUMessage const& message) override;

    void setInitialView(ZKUVector3 const& position, ZKUVector3 const& direction, ZKUVector3 const& up);
    void moveCameraForwards(float amount);
    void moveCameraBackwards(float amount);
    void moveCameraStrafeRight(float amount);
    void moveCameraStrafeLeft(float amount);
    // position += v times the move step; the view direction stays.
    void moveDirection(ZKUVector3 const& v);
    // One turn step about the vertical axis, the other way round for action 1.
    void moveCameraRotate(int action);
    // Turns the look point about the vertical axis through the camera by yaw and raises it by
    // pitch.
    void rotateAroundCurrentPosition(float yaw, float pitch);

    bool isDebugState() const { return mDebugState; }

private:
    ZKUVector3 mInitialPosition;
    ZKUVector3 mInitialDirection{1.0f, 0.0f, 0.0f};
    ZKUVector3 mInitialUp{0.0f, 1.0f, 0.0f};
    float mMoveStep = kMoveStep;
    float mTurnDivisor = kTurnDivisor;
    bool mDebugState = false;
};
