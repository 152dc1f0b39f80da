#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IQXCameraStageViewController;
class IZKRCameraMgr;
struct RALSetupInfo;

// The stage-view camera's buttons: the zoom button (B, or the right mouse button) zooms in at the
// pointer, or at the screen centre when the pointer is off the screen, on its release after a
// press seen while bound; during tracking it asks for a temporary zoom out instead. The
// alternate-camera button (1, or Tab) opens and closes the alternate-camera menu. Bound like the
// panner.
class QXCameraStageViewZoomer : public IZKAInputHandler, public ZKUListener
{
public:
    static constexpr int kCommandZoom = 1;
    static constexpr int kCommandAlternateCameras = 2;

    QXCameraStageViewZoomer(IIALInputState const& input, IZKRCameraMgr const& cameras, RALSetupInfo const& screen,
                            IZKUMessageHandler& bus);
    ~QXCameraStageViewZoomer() override;
    QXCameraStageViewZoomer(QXCameraStageViewZoomer const&) = delete;
    QXCameraStageViewZoomer& operator=(QXCameraStageViewZoomer const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override;
    // Binds again to whatever camera is current (a setting was activated).
    void reinitialize() override;
    float getUpdatePriority() const override { return -99.0f; }
    void processMessage(ZKUMessage const& message) override;

    bool isBound() const { return mpController != nullptr; }
    bool isTracking() const { return mTracking; }

private:
    IIALInputState const& mInput;
    IZKRCameraMgr const& mCameras;
    RALSetupInfo const& mScreen;
    IQXCameraStageViewController* mpController = nullptr;
    ZKInputCommandInterpreter mCommands;
    bool mTracking = false;
    int mArmed = 0;
};
