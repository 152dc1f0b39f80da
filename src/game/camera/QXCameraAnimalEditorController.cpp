/*
 * Moves the animal-editor camera from a rest placement, mBase, and its copy with a scaled
 * position, mScaledBase. View messages choose a state and a new rest placement and start a timed
 * flight to it, while snapshot messages place the camera at once and remember how to return.
 * Cursor drags set a yaw that update() applies when no flight is running. Camera moves go through
 * apply(), which refuses unusable placements. activateController() has to come before the views
 * are used, because it looks up their cameras.
 */
#include "game/camera/QXCameraAnimalEditorController.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/device/RALSetupInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A right-handed turn by angle about the world's vertical axis.
ZKUVector3 turnAboutY(ZKUVector3 const& v, float angle)
{
    // A positive angle carries +z towards +x: a quarter turn of (0, 0, 1) has c = 0 and s = 1 and
    // gives (1, 0, 0).
    float const c = std::cos(angle);
    float const s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Removes the height, so that headings and pivots are handled in the ground plane.
ZKUVector3 level(ZKUVector3 v)
{
    v.y = 0.0f;
    return v;
}

// The three sizes of a size message; false unless all three are there.
bool readSizes(ZKUMessage const& message, float& minimum, float& maximum, float& current)
{
    // This test is what permits the static_cast below.
    if (!message.isPropertyMapMessage())
    {
        return false;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    // The chain stops at the first size missing, so the outputs count only when true is returned.
    return map && GetProperty(*map, kMinimumSizeToken, minimum) && GetProperty(*map, kMaximumSizeToken, maximum) &&
           GetProperty(*map, kCurrentSizeToken, current);
}
} // namespace

QXCameraAnimalEditorController::QXCameraAnimalEditorController(
    ZKCameraBase& camera, IZKPropertyMap const& map, QXBackdropCameraManager& cameras, IZKUTimekeeper const& timekeeper,
    IZKUMessageHandler& bus, IQXEmbeddedCameraFinder const& finder, unsigned int id, RALSetupInfo const& screen,
    IZKErrorHandler& errors)
    : mCamera(camera), mTimekeeper(timekeeper), mCameras(cameras), mBus(bus), mScreen(screen), mErrors(errors),
      mThumbNames{ZKString("cam_thumbSmall"),          ZKString("cam_thumbMed"),        ZKString("cam_thumbBig"),
                  ZKString("GameCam_FullBody_Button"), ZKString("GameCam_ColorPicker"), ZKString("GameCam_Hub")},
      mThumbs{QXCameraAnimalEditorThumbData(mThumbNames[kThumbSmall]),
              QXCameraAnimalEditorThumbData(mThumbNames[kThumbMed]),
              QXCameraAnimalEditorThumbData(mThumbNames[kThumbBig]),
              QXCameraAnimalEditorThumbData(mThumbNames[kFullBodyButton]),
              QXCameraAnimalEditorThumbData(mThumbNames[kColorPickerView]),
              QXCameraAnimalEditorThumbData(mThumbNames[kHubView])},
      mId(id)
{
    // The main view is the camera's placement as it stands now, before this controller has moved
    // it. Later returns to the main view start from this copy.
    mMain.initCameraData(&camera);
    mBase = mMain;
    computeScaledBase();
    GetProperty(map, kTransitionTimeToken, mTransitionTime);
    ZKStringToken pivotName;
    ZKUTransform pivot;
    if (GetProperty(map, kRotationPivotToken, pivotName) && finder.getHelperLocation(pivotName, pivot))
    {
        mRotationPivot = pivot.getTranslation();
    }
    readBodyParts(map, finder);
}

void QXCameraAnimalEditorController::readBodyParts(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder)
{
    ZKURefCountedPtr<IZKPropertyVector> const parts = map.getPropertyVector(kBodyPartCamerasToken, nullptr);
    if (!parts)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *parts)
    {
        // An element that is empty, of another type or a null map is passed over, and the other
        // body parts are still read.
        auto const* part =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (part != nullptr && *part)
        {
            mBodyParts.emplace_back(**part, finder);
        }
    }
}

// Starts from the captured main view, whatever placement an earlier activation left behind, and
// frees any cursor that was still dragging.
void QXCameraAnimalEditorController::activateController()
{
    for (QXCameraAnimalEditorBodyPartData& part : mBodyParts)
    {
        part.initTransitionData(mCameras);
    }
    for (QXCameraAnimalEditorThumbData& thumb : mThumbs)
    {
        thumb.init(mCameras);
    }
    mCamera.syncProj();
    mCamera.syncView();
    mRotatingCursor = -1;
    // Cursor positions become fractions of the screen width: on a screen 1600 wide, 400 becomes
    // 0.25. A width of zero gives a scale of zero, so nothing is divided by zero and drags do not
    // turn the camera.
    mScreenScale = mScreen.width != 0 ? 1.0f / static_cast<float>(mScreen.width) : 0.0f;
    mBase = mMain;
    computeScaledBase();
    keepPivotOffset(mRotationPivot);
    mState = kMain;
}

void QXCameraAnimalEditorController::update()
{
    if (mTransitioning)
    {
        mElapsed += mTimekeeper.getFrameDeltaInSeconds();
        // Tested before the division below, so a transition time of zero ends the flight here and
        // u stays under 1. The end placement is applied exactly and not through the interpolators.
        if (mElapsed >= mTransitionTime)
        {
            mTransitioning = false;
            mElapsed = 0.0f;
            apply(mTransitionEnd);
            return;
        }
        float const u = mElapsed / mTransitionTime;
        // Eases the flight in and out: u = 0.25 gives 0.0625 * 2.5 = 0.15625, u = 0.5 gives 0.5,
        // and the slope is zero at both ends.
        float const a = u * u * (3.0f - 2.0f * u);
        apply(mPositionInterpolator.getValue(a), mDirectionInterpolator.getValue(a).normalized(),
              (1.0f - a) * mTransitionStart.getFOVY() + a * mTransitionEnd.getFOVY());
        return;
    }
    // Reached only without a flight, so a yaw set during one waits until it has ended.
    if (mYawPending)
    {
        adjustCameraYaw();
        mYawPending = false;
    }
}

void QXCameraAnimalEditorController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::SwitchCameraView)
    {
        // The drag is released first, so further cursor moves do not turn the view that is being
        // flown to.
        mRotatingCursor = -1;
        auto const* const part = dynamic_cast<ZKUStringTokenMessage const*>(&message);
        switchCamera(part != nullptr ? part->getValue() : ZKStringToken());
    }
    else if (type == ZKAMsg::AdjustCameraScaleFactor)
    {
        onAdjustCameraScaleFactor(message);
    }
    else if (type == ZKAMsg::SwitchToSnapshotThumbnailMode)
    {
        onSnapshotThumbnail(message);
    }
    else if (type == ZKAMsg::SwitchToSnapshotButtonMode)
    {
        onSnapshotButton(message);
    }
    else if (type == ZKAMsg::SwitchToSnapshotFullBodyMode)
    {
        onSnapshotFullBody();
    }
    else if (type == ZKAMsg::RevertFromSnapshotMode)
    {
        onRevertFromSnapshot();
    }
    else if (type == ZKAMsg::SwitchToColorPickerCamera)
    {
        onColorPicker();
    }
    else if (type == QXMessageTypes::ActivateExhibitHubScreen)
    {
        onExhibitHub();
    }
    else if (type == QXMessageTypes::ActivateAnimalInfoScreen || type == QXMessageTypes::ActivateAnimalImportScreen)
    {
        onInfoOrImportScreen();
    }
}

// Scales the position about the origin and leaves direction and field of view alone: at scale 2,
// (0, 1, 4) becomes (0, 2, 8). It must run again whenever mBase or mScale changes.
void QXCameraAnimalEditorController::computeScaledBase()
{
    mScaledBase = mBase;
    mScaledBase.setCameraPosition(mBase.getCameraPosition() * mScale);
}

// The flight starts from where the camera is now, so one begun in mid-flight does not jump.
// Callers set mBase first, since the end is copied from it, or from its scaled form when toBase is
// false. The yaw returns to zero because it is measured from the new rest placement.
void QXCameraAnimalEditorController::initTransition(bool toBase)
{
    mTransitionStart.initCameraData(&mCamera);
    mTransitioning = true;
    mElapsed = 0.0f;
    computeScaledBase();
    mTransitionEnd = toBase ? mBase : mScaledBase;
    mYaw = 0.0f;
    mBaseYaw = 0.0f;
    mPositionInterpolator.init(mTransitionStart.getCameraPosition(), mTransitionEnd.getCameraPosition());
    mDirectionInterpolator.init(mTransitionStart.getCameraViewDir(), mTransitionEnd.getCameraViewDir());
}

// Restores the rest placement, pivot and limits of the main view but starts no move. Callers set
// mState themselves and follow with initTransition(true).
void QXCameraAnimalEditorController::prepTransitionToMain()
{
    keepPivotOffset(mRotationPivot);
    mYawLimitLeft = kNoYawLimit;
    mYawLimitRight = kNoYawLimit;
    mBase = mMain;
}

void QXCameraAnimalEditorController::keepPivotOffset(ZKUVector3 const& pivot)
{
    mPivotOffset = level(pivot);
}

// Works from the rest placement and the total yaw, not from the camera's last placement, so
// repeated calls do not add up.
void QXCameraAnimalEditorController::adjustCameraYaw()
{
    bool const unscaled = mState == kMain || mState == kHub;
    QXCameraTransitionEssentials const& base = unscaled ? mBase : mScaledBase;
    // A scaled position was scaled about the origin, so the pivot has to be scaled with it or the
    // orbit would be off centre.
    ZKUVector3 const centre = mPivotOffset * (unscaled ? 1.0f : mScale);
    // The position is turned relative to the centre and moved back. With position (0, 1, 5),
    // centre (0, 0, 2) and a quarter turn, (0, 1, 3) becomes (3, 1, 0) and the camera stands at
    // (3, 1, 2).
    apply(turnAboutY(base.getCameraPosition() - centre, mYaw) + centre, turnAboutY(base.getCameraViewDir(), mYaw),
          base.getFOVY());
}

// Turns the rest placement about the pivot until its heading agrees with the camera's, so that
// zooming out keeps the side from which the animal is seen.
void QXCameraAnimalEditorController::adjustDefaultStateByCurrentCameraViewDir()
{
    ZKUVector3 const a = level(mCamera.getViewDir()).normalized();
    ZKUVector3 const b = level(mBase.getCameraViewDir()).normalized();
    // The clamp keeps rounding from pushing the sine outside the range of asin.
    float angle = std::asin(std::clamp(b.cross(a).y, -1.0f, 1.0f));
    // asin covers only a quarter turn either way, and a negative dot product marks the rest. A
    // turn of 120 degrees first gives 60, and 180 - 60 restores 120.
    if (a.dot(b) < 0.0f)
    {
        angle = std::numbers::pi_v<float> - angle;
    }
    mBase.setCameraPosition(turnAboutY(mBase.getCameraPosition() - mRotationPivot, angle) + mRotationPivot);
    mBase.setCameraViewDir(turnAboutY(mBase.getCameraViewDir(), angle));
}

// A body part whose close-up camera was not found counts as absent, so callers may use its
// transition data without a test. The pointer refers into mBodyParts.
QXCameraAnimalEditorBodyPartData const* QXCameraAnimalEditorController::findBodyPart(ZKStringToken const& id) const
{
    auto const found = std::find_if(mBodyParts.begin(), mBodyParts.end(),
                                    [&id](QXCameraAnimalEditorBodyPartData const& part)
                                    { return part.getTransitionData() != nullptr && part.getBodyPartId() == id; });
    return found != mBodyParts.end() ? &*found : nullptr;
}

// A body part that is unknown or has no close-up leads to the main view. Asking again for the part
// already shown does nothing, so its yaw is kept.
void QXCameraAnimalEditorController::switchCamera(ZKStringToken const& bodyPart)
{
    if (mState == kBodyPart && mCurrentBodyPart == bodyPart)
    {
        return;
    }
    mState = kMain;
    if (QXCameraAnimalEditorBodyPartData const* const part = findBodyPart(bodyPart))
    {
        mState = kBodyPart;
        mCurrentBodyPart = bodyPart;
        keepPivotOffset(part->getRotationPivot());
        mBase = *part->getTransitionData();
        mYawLimitLeft = part->getMarginLeft();
        mYawLimitRight = part->getMarginRight();
    }
    if (mState == kMain)
    {
        prepTransitionToMain();
    }
    initTransition(mState == kMain);
}

// The first call leaves for the full view, the next returns to mCurrentBodyPart. The return gets
// past the early exit of switchCamera() because the state is then kZoomedOut. Calls during a
// flight are ignored.
void QXCameraAnimalEditorController::zoomOutToggle(int)
{
    if (mTransitioning || mState == kMain)
    {
        return;
    }
    if (mState == kZoomedOut)
    {
        switchCamera(mCurrentBodyPart);
        return;
    }
    mState = kZoomedOut;
    mBase = mMain;
    adjustDefaultStateByCurrentCameraViewDir();
    keepPivotOffset(mRotationPivot);
    initTransition(false);
}

// One cursor drags at a time, and -1 means none. A drag cannot begin during a flight.
void QXCameraAnimalEditorController::startRotation(int cursor)
{
    if (mRotatingCursor != -1 || mTransitioning)
    {
        return;
    }
    mRotatingCursor = cursor;
    mDragJustStarted = true;
}

void QXCameraAnimalEditorController::defineCursorPosition(int cursor, ZKUCoord2D const& point, bool valid)
{
    // A drag that starts off the screen takes its start from the first point on it.
    if (cursor != mRotatingCursor || !valid)
    {
        return;
    }
    float const x = static_cast<float>(point.x) * mScreenScale;
    if (mDragJustStarted)
    {
        mDragStartX = x;
    }
    // The yaw is the one left by the last drag plus the distance covered in this one. Going from
    // 0.25 to 0.5 of the width adds a quarter of kScreenToSpinFactor.
    mYaw = mBaseYaw + (x - mDragStartX) * kScreenToSpinFactor;
    if (mState == kBodyPart)
    {
        // Both margins are stored as distances from the centre, hence the minus sign on the left
        // one. With 0.7 on both sides the yaw stays within -0.7 and 0.7.
        mYaw = std::clamp(mYaw, -mYawLimitLeft, mYawLimitRight);
    }
    mLastDragX = x;
    mYawPending = true;
    mDragJustStarted = false;
}

// Keeps the yaw reached as the base of the next drag, so the view does not spring back. Another
// cursor's release changes nothing.
void QXCameraAnimalEditorController::stopRotation(int cursor)
{
    if (cursor != mRotatingCursor)
    {
        return;
    }
    mBaseYaw = mYaw;
    mRotatingCursor = -1;
}

void QXCameraAnimalEditorController::resetRotation()
{
    mYaw = 0.0f;
    mBaseYaw = 0.0f;
    mYawPending = true;
}

// From a close-up or the colour picker the message brings the camera back to the main view, and
// its sizes are not read.
void QXCameraAnimalEditorController::onAdjustCameraScaleFactor(ZKUMessage const& message)
{
    if (mState == kMain)
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
        float current = 0.0f;
        if (readSizes(message, minimum, maximum, current))
        {
            adjustCameraScaleFactor(minimum, maximum, current);
        }
    }
    else if (mState == kBodyPart || mState == kColorPicker)
    {
        prepTransitionToMain();
        initTransition(true);
    }
    mState = kMain;
}

void QXCameraAnimalEditorController::adjustCameraScaleFactor(float minimum, float maximum, float current)
{
    mScaleSet = true;
    mScale = current;
    mMinimumScale = minimum;
    mMaximumScale = std::max(maximum, kSmallestMaximumScale);
    mBase = mMain;
    computeScaledBase();
    if (!mTransitioning)
    {
        adjustCameraYaw();
        return;
    }
    // The flight under way now ends at the new size.
    mTransitionEnd = mScaledBase;
    // The start and the elapsed time are kept, so the flight still ends when it was due to.
    mPositionInterpolator.init(mTransitionStart.getCameraPosition(), mTransitionEnd.getCameraPosition());
    mDirectionInterpolator.init(mTransitionStart.getCameraViewDir(), mTransitionEnd.getCameraViewDir());
}

// The return data is saved on the first entry alone. A thumbnail followed by a button picture
// therefore still reverts to the view before the thumbnail.
void QXCameraAnimalEditorController::switchToSnapshotMode()
{
    if (mState == kSnapshot)
    {
        return;
    }
    mStateBeforeSnapshot = mState;
    mAspectBeforeSnapshot = mCamera.getAspectRatio();
    mSnapshotReturn.initCameraData(&mCamera);
    mState = kSnapshot;
}

void QXCameraAnimalEditorController::onSnapshotThumbnail(ZKUMessage const& message)
{
    switchToSnapshotMode();
    float minimum = 1.0f;
    float maximum = 3.0f;
    float current = 2.0f;
    // Without all three sizes the camera is not moved. The message's minimum must be present but
    // is not used, as kThumbMinimumScale takes its place.
    if (readSizes(message, minimum, maximum, current))
    {
        adjustThumbCamera(kThumbMinimumScale, maximum, current);
    }
}

void QXCameraAnimalEditorController::adjustThumbCamera(float minimum, float maximum, float current)
{
    QXCameraTransitionEssentials const* const small = mThumbs[kThumbSmall].getData();
    QXCameraTransitionEssentials const* const medium = mThumbs[kThumbMed].getData();
    QXCameraTransitionEssentials const* const big = mThumbs[kThumbBig].getData();
    if (small == nullptr || medium == nullptr || big == nullptr)
    {
        // Names the first one missing, in the order small, medium, big. Nothing has been changed
        // at this point, neither the scale nor the camera.
        reportMissing(small == nullptr ? mThumbNames[kThumbSmall]
                                       : (medium == nullptr ? mThumbNames[kThumbMed] : mThumbNames[kThumbBig]));
        return;
    }
    mScaleSet = true;
    mScale = current;
    mMinimumScale = minimum;
    mMaximumScale = maximum;
    // Weights of the small, medium and big placements. Where the three sizes do not span a curve
    // (a maximum of 1 or of the minimum), the medium placement stands.
    float ws = 0.0f;
    float wm = 1.0f;
    float wb = 0.0f;
    if (maximum > 1.0f && minimum != 1.0f)
    {
        float const t = (current - minimum) / (1.0f - minimum);
        ws = 1.0f - t;
        wm = t;
    }
    else if (maximum != 1.0f && maximum != minimum && minimum != 1.0f)
    {
        // Each weight is 1 at its own size and 0 at the other two, so the curve passes through the
        // three placements at minimum, 1 and maximum.
        ws = (current - 1.0f) * (current - maximum) / ((minimum - 1.0f) * (minimum - maximum));
        wm = (current - minimum) * (current - maximum) / ((1.0f - minimum) * (1.0f - maximum));
        wb = (current - minimum) * (current - 1.0f) / ((maximum - minimum) * (maximum - 1.0f));
    }
    // The weights add up to 1 in each case above, so equal placements blend to themselves. A
    // blended direction can lose its unit length and is normalized before use.
    auto const blend = [&](auto const& get) { return get(*small) * ws + get(*medium) * wm + get(*big) * wb; };
    ZKUVector3 const position = blend([](QXCameraTransitionEssentials const& p) { return p.getCameraPosition(); });
    ZKUVector3 const direction = blend([](QXCameraTransitionEssentials const& p) { return p.getCameraViewDir(); });
    float const fieldOfView = blend([](QXCameraTransitionEssentials const& p) { return p.getFOVY(); });
    setAspectRatio(1.0f);
    apply(position, direction.normalized(), fieldOfView);
}

// The body part's id may come as a string token or inside a property map. When no button picture
// belongs to it the camera does not move, though snapshot mode has been entered.
void QXCameraAnimalEditorController::onSnapshotButton(ZKUMessage const& message)
{
    switchToSnapshotMode();
    ZKStringToken id;
    if (auto const* const token = dynamic_cast<ZKUStringTokenMessage const*>(&message))
    {
        id = token->getValue();
    }
    else if (message.isPropertyMapMessage())
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal())
        {
            GetProperty(*map, kBodyPartIdToken, id);
        }
    }
    QXCameraAnimalEditorBodyPartData const* const part = findBodyPart(id);
    if (part != nullptr && part->getButtonData() != nullptr)
    {
        putSnapshotPlacement(*part->getButtonData());
    }
}

void QXCameraAnimalEditorController::onSnapshotFullBody()
{
    switchToSnapshotMode();
    if (QXCameraTransitionEssentials const* const placement = mThumbs[kFullBodyButton].getData())
    {
        putSnapshotPlacement(*placement);
        return;
    }
    reportMissing(mThumbNames[kFullBodyButton]);
}

// Pictures are square, and the position takes the same scale about the origin as in
// computeScaledBase(), so the framing follows the animal's size.
void QXCameraAnimalEditorController::putSnapshotPlacement(QXCameraTransitionEssentials const& placement)
{
    setAspectRatio(1.0f);
    apply(placement.getCameraPosition() * mScale, placement.getCameraViewDir(), placement.getFOVY());
}

// Undoes a snapshot by restoring aspect ratio, placement and state together. Outside snapshot mode
// there is nothing saved to restore, so the message is ignored.
void QXCameraAnimalEditorController::onRevertFromSnapshot()
{
    if (mState != kSnapshot)
    {
        return;
    }
    setAspectRatio(mAspectBeforeSnapshot);
    apply(mSnapshotReturn);
    mState = mStateBeforeSnapshot;
}

void QXCameraAnimalEditorController::onColorPicker()
{
    if (mState == kColorPicker)
    {
        return;
    }
    if (QXCameraTransitionEssentials const* const placement = mThumbs[kColorPickerView].getData())
    {
        mState = kColorPicker;
        keepPivotOffset(mRotationPivot);
        mBase = *placement;
        mYawLimitLeft = kNoYawLimit;
        mYawLimitRight = kNoYawLimit;
        initTransition(false);
        return;
    }
    // Without a colour-picker camera the view goes back to the main one, unless it is there
    // already.
    reportMissing(mThumbNames[kColorPickerView]);
    if (mState == kMain)
    {
        return;
    }
    mState = kMain;
    prepTransitionToMain();
    initTransition(true);
}

void QXCameraAnimalEditorController::onExhibitHub()
{
    if (mState == kHub)
    {
        return;
    }
    if (QXCameraTransitionEssentials const* const placement = mThumbs[kHubView].getData())
    {
        mState = kHub;
        keepPivotOffset(mRotationPivot);
        mBase = *placement;
        mYawLimitLeft = kNoYawLimit;
        mYawLimitRight = kNoYawLimit;
    }
    else if (mState != kMain)
    {
        mState = kMain;
        prepTransitionToMain();
    }
    initTransition(true);
    // Set after initTransition(), which clears it. The flight counts as elapsed, so the next
    // update() puts the camera at its end and the cut shows no movement.
    mElapsed = mTransitionTime;
}

// Cuts to the main view in the same way as onExhibitHub().
void QXCameraAnimalEditorController::onInfoOrImportScreen()
{
    if (mState == kMain)
    {
        return;
    }
    mState = kMain;
    prepTransitionToMain();
    initTransition(true);
    mElapsed = mTransitionTime;
}

// Passes the camera's other projection values back unchanged, so the aspect ratio alone differs.
void QXCameraAnimalEditorController::setAspectRatio(float aspect)
{
    mCamera.setProj(mCamera.getNearClip(), mCamera.getFarClip(), aspect, mCamera.getFOVY(), mCamera.getTopCrop(),
                    mCamera.getBottomCrop(), true);
}

void QXCameraAnimalEditorController::apply(QXCameraTransitionEssentials const& placement)
{
    apply(placement.getCameraPosition(), placement.getCameraViewDir(), placement.getFOVY());
}

void QXCameraAnimalEditorController::apply(ZKUVector3 const& position, ZKUVector3 const& direction,
                                           float fieldOfView)
{
    // An unusable placement leaves the camera where it is. The report is made once per controller,
    // since update() could otherwise repeat it on frame after frame.
    if (!QXCameraTransitionEssentials::isUsable(position, direction, fieldOfView))
    {
        if (!mNonFiniteReported)
        {
            mNonFiniteReported = true;
            mErrors.report("Animal-editor camera: a move gave no usable placement; the camera keeps its last one.");
        }
        return;
    }
    QXCameraTransitionEssentials::putOnCamera(mCamera, position, direction, fieldOfView);
}

void QXCameraAnimalEditorController::reportMissing(ZKString const& name) const
{
    ZKString text;
    text.printf("Animal-editor camera: the backdrop has no camera \"%s\"; the camera keeps its placement.",
                name.c_str());
    mErrors.report(text.c_str());
}
