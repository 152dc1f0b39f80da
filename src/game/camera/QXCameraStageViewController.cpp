/*
 * Runs the stage-view camera: messages and direct calls choose a state, and the per-frame update
 * lets the first active source of movement, in a fixed order, write the camera. Zooms, tracking,
 * alternate cameras and free turning share one rotation object, so code that places the camera
 * also has to bring its pitch and yaw into step. State changes go through setState, which also
 * ends tracking when it is left. After a move the placement is checked before the camera is
 * synced, and the last usable one is put back if the check fails.
 */
#include "game/camera/QXCameraStageViewController.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraMagicMoment.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraStageViewPanelMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/device/RALSetupInfo.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>
#include <cmath>

// The camera's placement at construction becomes the default view and the first content of the
// snapshot, the backward transition and the last good placement. mAutoTracking receives
// mZoomInTime by reference, so a later change to it also reaches tracking moves.
QXCameraStageViewController::QXCameraStageViewController(ZKCameraBase& camera, IZKPropertyMap const& map,
                                                         IQXEmbeddedCameraFinder const& finder,
                                                         QXBackdropCameraManager& cameras,
                                                         IZKUTimekeeper const& timekeeper, IZKUMessageHandler& bus,
                                                         unsigned int id, RALSetupInfo const& screen,
                                                         IZKErrorHandler& errors)
    : mCamera(camera), mTimekeeper(timekeeper), mCameras(cameras), mScreen(screen), mErrors(errors),
      mDefaultHalfFOV(0.5f * camera.getFOVY()), mZoomToggle(camera.getFOVY()),
      mRotation(camera, map, finder, screen), mPreRoll(camera, cameras, map, bus), mAutoZoom(camera, mRotation),
      mAutoTracking(camera, map, mZoomToggle, mRotation, mZoomInTime, errors), mManualZoom(camera, map),
      mAltCams(camera, cameras, bus, map, mRotation, mZoomToggle), mBus(bus), mId(id),
      mLowestPitchZoomFOV(camera.getFOVY())
{
    mAutoTrackingAllowed = map.getBool(kAutoTrackingToken, false);
    if (ZKURefCountedConstPtr<IZKPropertyMap> const zoom = map.getPropertyMapConst(kZoomToggleToken, nullptr))
    {
        mZoomToggle.init(*zoom, mRotation.getPivot(), camera.getViewDir(), errors);
    }
    mDefaultState.initCameraData(&camera);
    mBackwardTransitionState.init(&mDefaultState);
    mSnapshotState.init(&mDefaultState);
    mLastGoodPlacement.init(&mDefaultState);
    mCameraHeight = mDefaultState.getCameraPosition().y;
    // Raising the pivot to the camera's height makes the orbit distance purely horizontal: with
    // the pivot at (0, 0, 0) and the camera at (0, 2, 5) it is 5, not the slanted 5.39.
    ZKUVector3 const lifted(mRotation.getPivot().x, mCameraHeight, mRotation.getPivot().z);
    mOrbitDistance = (lifted - mDefaultState.getCameraPosition()).length();
    // Has to follow the zoom toggle's init, because the search asks the toggle for a field of view
    // at each step.
    calculateMinPitchParams();
    createUIUpdateMessage();
}

QXCameraStageViewController::~QXCameraStageViewController()
{
    delete mpIndicatorMessage;
}

// Builds the indicator message once and keeps pointers to its two float values, so updateIndicator
// can change them in place and send the same message again. Without a parameter list the pointers
// are not set here, and updateIndicator sends nothing while either is null.
void QXCameraStageViewController::createUIUpdateMessage()
{
    ZKURefCountedPtr<IZKPropertyVector> const parameters = QXCameraStageViewPanelMessage::makeParameters();
    if (parameters)
    {
        mpIndicatorX = QXCameraStageViewPanelMessage::add(*parameters, kPropertyType_float, 0.0f);
        mpIndicatorY = QXCameraStageViewPanelMessage::add(*parameters, kPropertyType_float, 0.0f);
    }
    mpIndicatorMessage = new (QXCameraStageViewPanelMessage::kAllocBucket)
        ZKGUIMessage(ZKUIMessageVals::ForceGUIAction, ZKStringToken(QXCameraStageViewPanelMessage::kPanelName),
                     QXCameraStageViewPanelMessage::makeAction("updateRotationIndicator", parameters));
}

// How low a zoom-in may look before the pitch limits clamp it, found by bisection along the
// ground ahead of the camera.
void QXCameraStageViewController::calculateMinPitchParams()
{
    ZKUVector3 const p = mCamera.getPosition();
    ZKUVector3 h = mCamera.getViewDir();
    h.y = 0.0f;
    h.safeNormalize();
    // The search runs on the plane y = 0, from 0.1 to 20 units ahead of the camera; the nearer the
    // point, the steeper the look down.
    ZKUVector3 const g(p.x, 0.0f, p.z);
    ZKUVector3 far = g + h * 20.0f;
    ZKUVector3 near = g + h * 0.1f;
    float pitch = 0.0f;
    // The first midpoint lies 10.05 units ahead; if that is too steep, the next is 15.025. Sixteen
    // halvings shrink the 19.9 unit span to about 0.0003.
    for (int step = 0; step < 16; ++step)
    {
        ZKUVector3 const mid = (far + near) * 0.5f;
        ZKUVector3 d = mid - p;
        d.safeNormalize();
        // The field of view, direction height and pitch are overwritten at each step, so the
        // values kept all belong to the last midpoint and match each other.
        mLowestPitchZoomFOV = mZoomToggle.getZoom(p, d);
        QXCameraStageViewRotation::View const view = mRotation.calculatePosDirPitchYaw(mLowestPitchZoomFOV, d);
        mLowestZoomInDirectionHeight = view.direction.y;
        pitch = view.pitch;
        // A returned direction higher than the requested one means the pitch limit lifted it, so
        // this point is too near and the search moves outwards. Otherwise the look was allowed and
        // a nearer, steeper one is tried.
        if (view.direction.y > d.y + kPreciseEpsilon)
        {
            near = mid;
        }
        else
        {
            far = mid;
        }
    }
    mRotation.setMinZoomedInPitch(pitch);
}

// Starts from the zoomed-out state without a zoom message, though leaving tracking is still
// announced by setState. The snapshot is used for one activation: its flag is cleared here, so the
// next one starts from zero angles unless the flag is set again.
void QXCameraStageViewController::activateController()
{
    setState(kZoomedOut, false);
    mPreRoll.reset();
    if (!mPreRoll.isValid())
    {
        mPreRoll.dispatchAllowInventoryMessage();
    }
    if (mActivateFromSnapshot)
    {
        mRotation.setYaw(mSnapshotYaw);
        mRotation.setPitch(mSnapshotPitch);
        mSnapshotState.putOnCamera(mCamera);
    }
    else
    {
        mRotation.setYaw(0.0f);
        mRotation.setPitch(0.0f);
    }
    mActivateFromSnapshot = false;
    mObjectHeld = false;
    mRotationIndicator = RotationIndicator();
    // Taken after the snapshot has been applied, so the fallback for an unusable move is the view
    // this activation started with.
    mLastGoodPlacement.initCameraData(&mCamera);
}

void QXCameraStageViewController::snapshotCurrentState()
{
    mSnapshotYaw = mRotation.getYaw();
    mSnapshotPitch = mRotation.getPitch();
    mSnapshotState.initCameraData(&mCamera);
}

// Fills the snapshot with a view towards lookAt, using the default field of view when fieldOfView
// is null. The position, direction and angles stored are those the rotation returns for that look,
// so they agree with one another.
bool QXCameraStageViewController::snapshotStateByLookAt(ZKUVector3 const& lookAt, float* fieldOfView)
{
    float const fov = fieldOfView != nullptr ? *fieldOfView : getDefaultFOV();
    ZKUVector3 const& pivot = mRotation.getPivot();
    ZKUVector3 d = lookAt - pivot;
    d.y = 0.0f;
    d.safeNormalize();
    // The eye stands on the orbit circle on the far side of the pivot from the target. With the
    // pivot at the origin, height 2 and distance 5, a target at (0, 1, 3) puts the eye at (0, 2,
    // -5), looking along (0, -1, 8) before normalizing.
    ZKUVector3 const eye = ZKUVector3(pivot.x, mCameraHeight, pivot.z) - d * mOrbitDistance;
    ZKUVector3 direction = lookAt - eye;
    direction.safeNormalize();
    QXCameraStageViewRotation::View const view = mRotation.calculatePosDirPitchYaw(fov, direction);
    mSnapshotYaw = view.yaw;
    mSnapshotPitch = view.pitch;
    mSnapshotState.setCameraPosition(view.position);
    mSnapshotState.setCameraViewDir(view.direction);
    mSnapshotState.setFOVY(fov);
    return true;
}

bool QXCameraStageViewController::isSuitableForMagicMoment() const
{
    return !mAltCams.inProgress() && !mPreRoll.isValid();
}

void QXCameraStageViewController::defineCursorPosition(ZKUCoord2D const& point, bool valid)
{
    mRotation.defineCursorPosition(point, valid, isTracking());
}

void QXCameraStageViewController::zoom(float amount)
{
    if (mState == kTrackingStarted || !mManualZoom.isEnabled())
    {
        return;
    }
    // From kTracking this ends tracking before the manual zoom takes effect; entering kManualZoom
    // sends no zoom message of its own.
    setState(kManualZoom, true);
    mManualZoom.zoom(amount);
}

// Toggles between zoomed in and zoomed out. Only kZoomedOut leads to a zoom in; kZoomedIn,
// kManualZoom and kTracking all lead out, while kAlternateCameras keeps its state and is also
// treated as a zoom out. A running zoom blocks a new one except in kTracking.
void QXCameraStageViewController::autoZoom(ZKUCoord2D const& point)
{
    if (mState == kTrackingStarted || mAltCams.inProgress() || !mZoomToggle.isEnabled() ||
        (mAutoZoom.inProgress() && mState != kTracking))
    {
        return;
    }
    ZKUVector3 origin;
    ZKUVector3 direction;
    // The ray takes fractions of the screen size, and a size of 0 counts as 1 to keep the division
    // defined.
    float const width = mScreen.width > 0 ? static_cast<float>(mScreen.width) : 1.0f;
    float const height = mScreen.height > 0 ? static_cast<float>(mScreen.height) : 1.0f;
    mCamera.rayFromScreenCoords(static_cast<float>(point.x) / width, static_cast<float>(point.y) / height, origin,
                                direction);
    direction.safeNormalize();
    if (mState != kAlternateCameras)
    {
        setState(mState == kZoomedOut ? kZoomedIn : kZoomedOut, true);
    }
    bool const zoomingIn = mState == kZoomedIn;
    float fieldOfView = zoomingIn ? mZoomToggle.getZoom(origin, direction) : getDefaultFOV();
    ZKUVector3 look = zoomingIn ? direction : mCamera.getViewDir();
    if (zoomingIn || mZoomToggle.preservesViewOnZoomOut())
    {
        float const m = mLowestZoomInDirectionHeight;
        // A look below the lowest allowed height keeps its heading but is lifted to height m, with
        // the horizontal part rescaled to unit length. For m = -0.6, a look of (0, -0.8, 0.6)
        // becomes (0, -0.6, 0.8). The field of view then has to be the one found for that lowest
        // look, not the one for the point clicked.
        if (zoomingIn && look.y < m)
        {
            ZKUVector3 level(look.x, 0.0f, look.z);
            level.safeNormalize();
            look = level * std::sqrt(std::max(1.0f - m * m, 0.0f)) + ZKUVector3(0.0f, m, 0.0f);
            fieldOfView = mLowestPitchZoomFOV;
        }
        startZoomTo(mRotation.calculatePosDirPitchYaw(fieldOfView, look), fieldOfView,
                    zoomingIn ? mZoomInTime : mZoomOutTime);
        return;
    }
    // When the view is not preserved, the move returns to the home placement; pitch and yaw stay
    // as View initialises them.
    QXCameraStageViewRotation::View home;
    home.position = mRotation.getPivot() + mRotation.getOffset();
    home.direction = mRotation.getHomeDirection();
    startZoomTo(home, fieldOfView, mZoomOutTime);
}

void QXCameraStageViewController::startZoomTo(QXCameraStageViewRotation::View const& view, float fieldOfView,
                                              float duration)
{
    mAutoZoom.reset(view.position, view.direction, fieldOfView, view.pitch, view.yaw, duration);
}

// Works as a toggle during tracking: the first call applies the default field of view as a
// temporary custom zoom, the next removes it. It is ignored while an object is held, because
// picking one up sets a custom zoom that this call would otherwise remove.
void QXCameraStageViewController::tempZoomOut()
{
    if (!isTracking() || mObjectHeld)
    {
        return;
    }
    if (mAutoTracking.hasCustomZoom())
    {
        mAutoTracking.reallyResetToDefaultZoom();
    }
    else
    {
        mAutoTracking.setCustomZoom(getDefaultFOV(), true, true);
    }
}

bool QXCameraStageViewController::inProgress() const
{
    return mPreRoll.isValid() || mAutoZoom.inProgress() || mAltCams.inProgress();
}

bool QXCameraStageViewController::canCancelProgress() const
{
    return mState == kTracking || !inProgress();
}

void QXCameraStageViewController::triggerAlternateCamerasUI()
{
    // If the transition cannot be reverted, nothing happens, since the second test excludes
    // kAlternateCameras.
    if (mState == kAlternateCameras && mAltCams.revertTransition())
    {
        setState(kZoomedOut, true);
        return;
    }
    if (mState != kAlternateCameras && canCancelProgress())
    {
        // The state changes first so that tracking has ended before the alternate cameras take
        // over.
        setState(kAlternateCameras, true);
        mAltCams.startTransition();
    }
}

// notify governs only the zoom messages; AutoTrackingEnded is sent either way. Going from
// kTracking to kZoomedOut with notify sends AutoTrackingEnded and then CameraZoomedOut, whereas
// moving between the two tracking states sends neither. mState is written last, so it still holds
// the old state during both dispatches.
void QXCameraStageViewController::setState(State state, bool notify)
{
    if (isTracking() && state != kTrackingStarted && state != kTracking)
    {
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::AutoTrackingEnded));
        mAutoTracking.reset();
    }
    if (state != mState && notify)
    {
        if (state == kZoomedIn)
        {
            mBus.dispatchMessage(ZKUMessage(QXMessageTypes::CameraZoomedIn));
        }
        else if (state == kZoomedOut)
        {
            mBus.dispatchMessage(ZKUMessage(QXMessageTypes::CameraZoomedOut));
        }
    }
    mState = state;
}

// Jumps to the default field of view in one step, keeping the present look as far as the rotation
// allows. The rotation's angles are set from the same view as the camera, so later turning
// continues from there, and any running zoom is dropped so that it cannot move the camera again.
void QXCameraStageViewController::resetToZoomOutState()
{
    if (mState == kZoomedOut)
    {
        return;
    }
    if (mState == kAlternateCameras)
    {
        mAltCams.revertTransition();
    }
    QXCameraStageViewRotation::View const view =
        mRotation.calculatePosDirPitchYaw(getDefaultFOV(), mCamera.getViewDir());
    mRotation.setPitch(view.pitch);
    mRotation.setYaw(view.yaw);
    mAutoZoom.clear();
    QXCameraTransitionEssentials::putOnCamera(mCamera, view.position, view.direction, getDefaultFOV());
    setState(kZoomedOut, true);
}

void QXCameraStageViewController::resetToDefaultView()
{
    if (mState == kAlternateCameras)
    {
        mAltCams.revertTransition();
    }
    setState(kZoomedOut, true);
    mPreRoll.reset();
    mRotation.setPitch(0.0f);
    mRotation.setYaw(0.0f);
    mActivateFromSnapshot = false;
}

// Unlike autoZoom, this acts only from kZoomedIn and keeps the present look direction rather than
// returning home.
void QXCameraStageViewController::zoomOutFromZoomIn()
{
    if (mState != kZoomedIn || !mZoomToggle.isEnabled())
    {
        return;
    }
    setState(kZoomedOut, true);
    startZoomTo(mRotation.calculatePosDirPitchYaw(getDefaultFOV(), mCamera.getViewDir()), getDefaultFOV(),
                mZoomOutTime);
}

// Messages are dropped, not queued, while another camera is active, during the pre-roll and during
// an alternate camera transition.
bool QXCameraStageViewController::acceptsMessages() const
{
    return mCameras.getActiveCamera() == &mCamera && !mPreRoll.isValid() && !mAltCams.inTransition();
}

void QXCameraStageViewController::processMessage(ZKUMessage const& message)
{
    if (!acceptsMessages())
    {
        return;
    }
    unsigned int const type = message.getTypeId();
    // The cast is valid only for message types that carry a property map, so call this only inside
    // a branch that has checked the type.
    auto const mapOf = [&message]() { return static_cast<ZKPropertyMapMessage const&>(message).getVal(); };
    if (type == ZKAMsg::StartAutoTracking)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const request = mapOf(); request && mAutoTrackingAllowed)
        {
            startAutoTracking(*request);
        }
    }
    else if (type == ZKAMsg::StopAutoTracking)
    {
        // Stopping goes through autoZoom, which leads from kTracking to kZoomedOut. A stop that
        // arrives in kTrackingStarted is ignored.
        if (mState == kTracking)
        {
            autoZoom(screenCentre());
        }
    }
    else if (type == ZKAMsg::CursorPositionUpdate)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = mapOf();
        float const* const x = map ? map->getPropertyPointerConst<float>(kAltCamPosXToken) : nullptr;
        float const* const y = map ? map->getPropertyPointerConst<float>(kAltCamPosYToken) : nullptr;
        if (hasAlternateCameras() && x != nullptr && y != nullptr)
        {
            mAltCams.cursorPositionUpdate(*x, *y);
        }
    }
    else if (type == ZKAMsg::CameraButtonPressed)
    {
        if (hasAlternateCameras())
        {
            // moveCamera serves the alternate cameras before a zoom, so a zoom left active would
            // resume once they had finished.
            mAutoZoom.clear();
            mAltCams.cameraButtonPressed(static_cast<ZKUIntMessage const&>(message).getValue());
        }
    }
    else if (type == ZKAMsg::SwitchToMagicMomentCamera)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const request = mapOf())
        {
            switchToMagicMomentCamera(*request);
        }
    }
    else if (type == ZKAMsg::CursorIsOverRotationMask)
    {
        if (mRotation.usesBitmapRotationMask())
        {
            mRotation.setCursorOverRotationMask(static_cast<ZKUBoolMessage const&>(message).getValue());
        }
    }
    else if (type == ZKUMsg::ObjectPickedUp)
    {
        zoomOutFromZoomIn();
        // While tracking, the default field of view is applied at once; otherwise it is only set
        // as the custom zoom. Putting the object down removes it, with a delay if tracking is
        // running.
        mAutoTracking.setCustomZoom(getDefaultFOV(), isTracking(), false);
        mObjectHeld = true;
    }
    else if (type == ZKUMsg::ObjectPutDown)
    {
        mAutoTracking.resetToDefaultZoom(isTracking());
        mObjectHeld = false;
    }
    else if (type == ZKAMsg::ResetStageViewCamera)
    {
        resetToDefaultView();
    }
}

void QXCameraStageViewController::startAutoTracking(IZKPropertyMap const& request)
{
    bool announce = false;
    if (!mAutoTracking.init(request, announce))
    {
        return;
    }
    // The entity may be stored in the request as a handle or as a plain pointer, and the
    // announcement passes it on in the form it came in. Cycling to another point of the same
    // animal skips this message.
    if (announce)
    {
        ZKURefCountedPtr<IZKPropertyMap> const started(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        ZKEntityHandle const* const handle = request.getPropertyPointerConst<ZKEntityHandle>(kEntityToken);
        IZKEntity* const* const pointer = request.getPropertyPointerConst<IZKEntity*>(kEntityToken);
        if (started && handle != nullptr)
        {
            started->setProperty(kEntityToken, *handle, kAllocBucketGeneral);
        }
        else if (started && pointer != nullptr)
        {
            started->setProperty(kEntityToken, *pointer, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AutoTrackingStarted, started));
    }
    // Also re-entered from kTracking, so each accepted request restarts the minimum time during
    // which zooming and stop requests are ignored.
    setState(kTrackingStarted, true);
    mTrackTime = 0.0f;
}

// The backdrop's magic-moment camera named by "CameraId" (a token as the moment's controller sends
// it, or a string), or null with a report.
QXCameraMagicMoment* QXCameraStageViewController::findMagicMomentCamera(IZKPropertyMap const& request) const
{
    ZKString id;
    ZKStringToken token;
    if (GetProperty(request, kCameraIdToken, token))
    {
        id = token.getStr();
    }
    else
    {
        GetProperty(request, kCameraIdToken, id);
    }
    ZKCameraBase* const camera = mCameras.findCamera(id);
    // The type test has to come before the cast below, as the backdrop may hold other kinds of
    // camera under this name.
    if (camera == nullptr || camera->getCameraType() != QXCameraMagicMoment::kType)
    {
        ZKString text;
        text.printf("Stage-view camera: no magic-moment camera \"%s\" in the backdrop; the view stays.", id.c_str());
        mErrors.report(text.c_str());
        return nullptr;
    }
    return static_cast<QXCameraMagicMoment*>(camera);
}

bool QXCameraStageViewController::prepareMagicMomentCamera(QXCameraMagicMoment& moment,
                                                           IZKPropertyMap const& request)
{
    return moment.initStart(request.getEntityHandle(kEntityHandleToken, ZKEntityHandle::Null), mCamera);
}

// The magic-moment camera takes over: this view is kept as the snapshot it resumes from and as the
// view the moment flies back to.
void QXCameraStageViewController::switchToMagicMomentCamera(IZKPropertyMap const& request)
{
    QXCameraMagicMoment* const moment = findMagicMomentCamera(request);
    if (moment == nullptr)
    {
        return;
    }
    // Both refusals come before any change of state, so a failed request leaves the view as it
    // was.
    if (!prepareMagicMomentCamera(*moment, request))
    {
        mErrors.report("Stage-view camera: the magic moment names no animal in the setting; the view stays.");
        return;
    }
    // The order matters: the snapshot has to record the zoomed-out view, and initFinish reads the
    // camera after it has been put there. Only then is the moment made the default camera and
    // switched to.
    resetToZoomOutState();
    snapshotCurrentState();
    moment->initFinish(mCamera);
    mCameras.setDefaultCameraID(moment->getName().getStr());
    mCameras.switchToDefaultCamera(true);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ResetCameraController));
}

ZKUCoord2D QXCameraStageViewController::screenCentre() const
{
    return ZKUCoord2D{static_cast<int>(mScreen.width / 2), static_cast<int>(mScreen.height / 2)};
}

void QXCameraStageViewController::updateTrackTime(float dt)
{
    if (mState != kTrackingStarted)
    {
        return;
    }
    mTrackTime += dt;
    if (mTrackTime > kTrackTimeMinimum)
    {
        setState(kTracking, true);
    }
}

void QXCameraStageViewController::update()
{
    // The track timer runs before the movement, so the frame that passes the minimum already moves
    // in kTracking.
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    updateTrackTime(dt);
    ZKUVector2 indicatorTarget;
    if (moveCamera(dt, indicatorTarget))
    {
        // Has to run before the syncs, so that they work from a placement that passed the check or
        // from the restored one.
        keepFinitePlacement();
        mCamera.syncProj();
        mCamera.syncView();
    }
    calculateApparentCameraPosition();
    updateIndicator(indicatorTarget, dt);
}

// Only the first active source moves the camera in a frame, so tracking waits until a running zoom
// has landed. The indicator target is set only by free turning; in the other cases it keeps the
// caller's initial value. The result tells whether the camera needs syncing.
bool QXCameraStageViewController::moveCamera(float dt, ZKUVector2& indicatorTarget)
{
    if (mAltCams.inProgress())
    {
        return mAltCams.update(dt);
    }
    if (mPreRoll.isValid())
    {
        return mPreRoll.update(dt);
    }
    if (mAutoZoom.isValid())
    {
        return mAutoZoom.update(dt);
    }
    if (isTracking())
    {
        return mAutoTracking.update(dt);
    }
    // Zoom and turn are both evaluated before being combined, so an active zoom does not stop the
    // turn in the same frame.
    bool const zoomed = mManualZoom.isZooming() && mManualZoom.adjustZoom(dt);
    bool const turned = mRotation.adjustPosition(dt, mState == kZoomedIn);
    indicatorTarget = mRotation.getIndicatorFactor();
    // The toggle's field of view depends on position and direction, so turning while zoomed in
    // calls for a new one, unless manual zoom is enabled.
    if (turned && !mManualZoom.isEnabled() && mState == kZoomedIn)
    {
        QXCameraTransitionEssentials::setFOVY(mCamera, mZoomToggle.getZoom(mCamera.getPosition(), mCamera.getViewDir()));
    }
    return zoomed || turned;
}

void QXCameraStageViewController::keepFinitePlacement()
{
    if (QXCameraTransitionEssentials::isUsable(mCamera.getPosition(), mCamera.getViewDir(), mCamera.getFOVY()))
    {
        mLastGoodPlacement.initCameraData(&mCamera);
        return;
    }
    // Reported once per controller, so a fault that repeats each frame does not flood the error
    // handler.
    if (!mNonFiniteReported)
    {
        mNonFiniteReported = true;
        mErrors.report("Stage-view camera: a move gave no usable placement; the camera keeps its last one.");
    }
    mLastGoodPlacement.putOnCamera(mCamera);
}

void QXCameraStageViewController::calculateApparentCameraPosition()
{
    // The tangent of the half view by its series to the fifth power, once a frame.
    float const h = 0.5f * mCamera.getFOVY();
    // This is h + h^3/3 + 2h^5/15 with h in radians: h = 0.5 gives 0.5458, against a true tangent
    // of 0.5463. The field of view must not be 0, because the result is a divisor below.
    float const t = h * (1.0f + h * h * (1.0f + 0.4f * h * h) / 3.0f);
    // A narrower view moves the apparent position further ahead: t = 0.5 puts it two
    // kApparentDistance in front of the camera, t = 0.25 four.
    mApparentCameraPosition = mCamera.getPosition() + mCamera.getViewDir() * (kApparentDistance / t);
}

void QXCameraStageViewController::updateIndicator(ZKUVector2 const& target, float dt)
{
    // Moves at a constant rate and stops exactly on the goal. With a fade time of 0.5 and dt = 0.1
    // the step is 0.2, so 0 becomes 0.2 and 0.9 becomes 1 for a goal of 1.
    auto const step = [dt](float value, float goal) {
        if (goal > value)
        {
            return std::min(goal, value + dt / RotationIndicator::kFadeInTime);
        }
        return std::max(goal, value - dt / RotationIndicator::kFadeOutTime);
    };
    RotationIndicator& indicator = mRotationIndicator;
    indicator.current = ZKUVector2(step(indicator.current.x, target.x), step(indicator.current.y, target.y));
    // Exact comparison works because the steps end on the goal itself, so messages stop once the
    // fade has finished.
    if (indicator.current == indicator.lastSent || mpIndicatorX == nullptr || mpIndicatorY == nullptr)
    {
        return;
    }
    mpIndicatorX->set(indicator.current.x);
    mpIndicatorY->set(indicator.current.y);
    mBus.dispatchMessage(*mpIndicatorMessage);
    indicator.lastSent = indicator.current;
}
