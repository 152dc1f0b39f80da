#pragma once
#include "core/math/ZKURotationalVectorInterpolator.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKCameraController.h"
#include "game/camera/IQXCameraAnimalEditorTurntable.h"
#include "game/camera/QXCameraAnimalEditorBodyPartData.h"
#include "game/camera/QXCameraAnimalEditorThumbData.h"
#include "game/camera/QXCameraTransitionEssentials.h"

#include <array>
#include <vector>

class IQXEmbeddedCameraFinder;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXBackdropCameraManager;
class ZKCameraBase;
struct RALSetupInfo;

// Moves the animal-editor camera smoothly between the main view, body-part close-ups, a zoomed-out
// view, the colour picker's and the hub's views; scales its distance with the animal's size; turns
// the view about a vertical axis through a pivot as the player drags (the turntable); and places
// it for snapshots and back. Every placement comes from a camera of the same backdrop, found by
// name. A snapshot or view camera missing from the backdrop keeps the current placement, with a
// report; a placement that would turn non-finite is refused, with one report.
class QXCameraAnimalEditorController : public IZKCameraController, public IQXCameraAnimalEditorTurntable
{
public:
    enum State
    {
        kMain = 1,
        kBodyPart = 2,
        kZoomedOut = 3,
        kSnapshot = 4,
        kColorPicker = 5,
        kHub = 6
    };
    static constexpr float kScreenToSpinFactor = -4.0f;
    static constexpr float kNoYawLimit = 1000000.0f;
    static constexpr float kSmallestMaximumScale = 1.01f;
    static constexpr float kThumbMinimumScale = 0.5f;

    QXCameraAnimalEditorController(ZKCameraBase& camera, IZKPropertyMap const& map, QXBackdropCameraManager& cameras,
                                   IZKUTimekeeper const& timekeeper, IZKUMessageHandler& bus,
                                   IQXEmbeddedCameraFinder const& finder, unsigned int id, RALSetupInfo const& screen,
                                   IZKErrorHandler& errors);
    QXCameraAnimalEditorController(QXCameraAnimalEditorController const&) = delete;
    QXCameraAnimalEditorController& operator=(QXCameraAnimalEditorController const&) = delete;

    // IZKCameraController
    void activateController() override;
    void update() override;
    void processMessage(ZKUMessage const& message) override;
    unsigned int getId() const override { return mId; }

    // IQXCameraAnimalEditorTurntable
    void defineCursorPosition(int cursor, ZKUCoord2D const& point, bool valid) override;
    void startRotation(int cursor) override;
    void stopRotation(int cursor) override;
    void zoomOutToggle(int cursor) override;
    void resetRotation() override;

    // The close-up of the body part ("SwitchCameraView"); an unknown part goes back to the main view.
    void switchCamera(ZKStringToken const& bodyPart);
    void adjustCameraScaleFactor(float minimum, float maximum, float current);
    // Places the camera between the three thumbnail cameras by the animal's size.
    void adjustThumbCamera(float minimum, float maximum, float current);

    State getState() const { return mState; }
    bool isTransitioning() const { return mTransitioning; }
    float getYaw() const { return mYaw; }
    float getScale() const { return mScale; }
    float getMaximumScale() const { return mMaximumScale; }
    ZKStringToken const& getCurrentBodyPart() const { return mCurrentBodyPart; }
    QXCameraTransitionEssentials const& getSnapshotReturn() const { return mSnapshotReturn; }

private:
    enum Thumb
    {
        kThumbSmall,
        kThumbMed,
        kThumbBig,
        kFullBodyButton,
        kColorPickerView,
        kHubView,
        kThumbCount
    };
    using BodyParts =
        std::vector<QXCameraAnimalEditorBodyPartData,
                    ZKAllocator<QXCameraAnimalEditorBodyPartData, static_cast<eAllocBucket>(50)>>;

    void readBodyParts(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder);
    void computeScaledBase();
    void initTransition(bool toBase);
    void prepTransitionToMain();
    void adjustCameraYaw();
    void adjustDefaultStateByCurrentCameraViewDir();
    void keepPivotOffset(ZKUVector3 const& pivot);
    QXCameraAnimalEditorBodyPartData const* findBodyPart(ZKStringToken const& id) const;

    void onAdjustCameraScaleFactor(ZKUMessage const& message);
    void onSnapshotThumbnail(ZKUMessage const& message);
    void onSnapshotButton(ZKUMessage const& message);
    void onSnapshotFullBody();
    void onRevertFromSnapshot();
    void onColorPicker();
    void onExhibitHub();
    void onInfoOrImportScreen();
    void switchToSnapshotMode();
    // Aspect 1.0, the placement's lens and direction, its position times the scale.
    void putSnapshotPlacement(QXCameraTransitionEssentials const& placement);
    void setAspectRatio(float aspect);
    // The placement on the camera, unless it is not finite.
    void apply(ZKUVector3 const& position, ZKUVector3 const& direction, float fieldOfView);
    void apply(QXCameraTransitionEssentials const& placement);
    void reportMissing(ZKString const& name) const;

    ZKCameraBase& mCamera;
    IZKUTimekeeper const& mTimekeeper;
    QXBackdropCameraManager& mCameras;
    IZKUMessageHandler& mBus;
    RALSetupInfo const& mScreen;
    IZKErrorHandler& mErrors;
    std::array<ZKString, kThumbCount> const mThumbNames;
    QXCameraTransitionEssentials mMain;
    QXCameraTransitionEssentials mBase;
    std::array<QXCameraAnimalEditorThumbData, kThumbCount> mThumbs;
    QXCameraTransitionEssentials mScaledBase;
    QXCameraTransitionEssentials mSnapshotReturn;
    ZKUVector3 mRotationPivot;
    BodyParts mBodyParts;
    bool mTransitioning = false;
    float mTransitionTime = 1.0f;
    float mElapsed = 0.0f;
    QXCameraTransitionEssentials mTransitionStart;
    QXCameraTransitionEssentials mTransitionEnd;
    ZKStringToken mCurrentBodyPart;
    bool mScaleSet = false;
    float mScale = 1.0f;
    float mMinimumScale = 0.5f;
    float mMaximumScale = 2.0f;
    unsigned int mId;
    ZKURotationalVectorInterpolator mPositionInterpolator;
    ZKURotationalVectorInterpolator mDirectionInterpolator;
    int mRotatingCursor = -1;
    float mDragStartX = 0.0f;
    float mLastDragX = 0.0f;
    bool mDragJustStarted = true;
    float mScreenScale = 0.0f;
    float mYaw = 0.0f;
    float mBaseYaw = 0.0f;
    float mYawLimitLeft = QXCameraAnimalEditorBodyPartData::kDefaultMargin;
    float mYawLimitRight = QXCameraAnimalEditorBodyPartData::kDefaultMargin;
    ZKUVector3 mPivotOffset;
    State mState = kMain;
    State mStateBeforeSnapshot = kMain;
    float mAspectBeforeSnapshot = 1.0f;
    bool mYawPending = false;
    bool mNonFiniteReported = false;
};
