#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

class IIALInputState;
class IQXCameraStageViewController;
class IZKRCameraMgr;

// Feeds the pointer to the current stage-view camera every frame, which turns it when the pointer
// nears the screen's edges. Bound on activation, and again on "ResetCameraController", only to a
// stage-view camera (type 3); idle otherwise.
class QXCameraStageViewPanner : public IZKAInputHandler, public ZKUListener
{
public:
    QXCameraStageViewPanner(IIALInputState const& input, IZKRCameraMgr const& cameras, IZKUMessageHandler& bus);
    ~QXCameraStageViewPanner() override;
    QXCameraStageViewPanner(QXCameraStageViewPanner const&) = delete;
    QXCameraStageViewPanner& operator=(QXCameraStageViewPanner const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override;
    // Binds again to whatever camera is current (a setting was activated).
    void reinitialize() override;
    float getUpdatePriority() const override { return -99.0f; }
    void processMessage(ZKUMessage const& message) override;

    bool isBound() const { return mpController != nullptr; }

private:
    void sendMaskTracking(char const* action) const;

    IIALInputState const& mInput;
    IZKRCameraMgr const& mCameras;
    IQXCameraStageViewController* mpController = nullptr;
    bool mMaskTracking = false;
};
