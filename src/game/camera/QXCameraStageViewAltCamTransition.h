#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/camera/QXCameraStageViewAltCameraEntry.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "game/camera/QXPieceWiseParabola.h"

#include <vector>

class IZKPropertyMap;
class IZKUMessageHandler;
class QXBackdropCameraManager;
class QXCameraStageViewRotation;
class QXCameraStageViewZoomToggle;
class ZKCameraBase;

// The alternate-camera menu of a stage-view camera: opening it flies the camera home; while the
// pointer moves over the panel's icons the view blends toward each icon's preview as the pointer
// nears it; pressing an icon flies to that camera's view and makes it the backdrop's camera.
// With exactly one alternate camera the button flies straight to it.
class QXCameraStageViewAltCamTransition
{
public:
    enum State
    {
        kIdle,
        kOpening,
        kClosing,
        kMenuOpen,
        kSwitching
    };

    // From the description's "AlternateCameraEngine"; without it there are no entries. Entries
    // missing one of their keys are dropped.
    QXCameraStageViewAltCamTransition(ZKCameraBase& camera, QXBackdropCameraManager& cameras, IZKUMessageHandler& bus,
                                      IZKPropertyMap const& map, QXCameraStageViewRotation& rotation,
                                      QXCameraStageViewZoomToggle const& zoomToggle);

    bool inProgress() const { return mState != kIdle; }
    bool inTransition() const { return mState == kOpening || mState == kClosing || mState == kSwitching; }
    bool hasAlternateCameras() const { return mHasAlternateCameras; }
    ZKCameraBase* hasSingleAltCamera();
    bool startTransition();
    bool revertTransition();
    // The pointer over the panel, in the panel's fractions.
    void cursorPositionUpdate(float x, float y);
    void cameraButtonPressed(int index);
    void switchToCamera(ZKCameraBase& target, int index);
    void alignToDefaultCamera();
    // One frame. Always true.
    bool update(float dt);

    State getState() const { return mState; }
    std::size_t getEntryCount() const { return mEntries.size(); }
    QXCameraStageViewAltCameraEntry const& getEntry(std::size_t index) const { return mEntries[index]; }
    float getHomeWeight() const { return mHomeWeight; }
    int getClosest() const { return mClosest; }

private:
    using Entries =
        std::vector<QXCameraStageViewAltCameraEntry, ZKAllocator<QXCameraStageViewAltCameraEntry, static_cast<eAllocBucket>(50)>>;

    void readEntries(IZKPropertyMap const& engine);
    // The backdrop's stage-view camera of the name, or null.
    ZKCameraBase* findStageView(ZKStringToken const& name) const;
    void startFlight(IZKCameraTransitionEssentials const& to, float duration, State state);
    void calculateRunningClosest(float dt);
    void blendPreviews();
    void invokeFlushCameraData();
    void invokeAddCameraData(std::size_t index);
    void invokeCameraTransition(bool in);
    void invokeCameraHighlight(int index, bool on);
    void endFlight();

    ZKCameraBase& mCamera;
    QXBackdropCameraManager& mCameras;
    IZKUMessageHandler& mBus;
    QXCameraStageViewRotation& mRotation;
    QXCameraStageViewZoomToggle const& mZoomToggle;
    QXCameraTransitionEssentials mHome;
    QXCameraTransitionEssentials mFrom;
    QXCameraTransitionEssentials mTo;
    float mTargetCloseness = 0.0f;
    float mHomeWeight = 1.0f;
    int mHighlighted = -1;
    int mSelected = -1;
    int mClosest = -1;
    QXPieceWiseParabola mClosenessCurve;
    Entries mEntries;
    ZKCameraBase* mpSingleCamera = nullptr;
    float mIconZoneSize = 0.2f;
    float mInnerIconSize = 0.05f;
    float mTransitionTime = 1.0f;
    float mPreTransitionTime = 1.0f;
    float mReverseTransitionTime = 1.0f;
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    State mState = kIdle;
    bool mHasAlternateCameras = false;
};
