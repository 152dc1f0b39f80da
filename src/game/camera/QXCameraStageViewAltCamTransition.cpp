/*
 * Runs a state machine that moves one camera between its home pose, a menu of icons and another
 * camera's view. startFlight records where the camera is and where it must go, update eases
 * between the two, and endFlight decides what arrival means: menu open, idle, or a switch of the
 * backdrop's camera. While the menu is open, cursorPositionUpdate only sets a wanted closeness,
 * which update turns into weights and a blended view. The panel and this code share indices into
 * mEntries, so unusable entries are marked invalid, not removed.
 */
#include "game/camera/QXCameraStageViewAltCamTransition.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraStageViewController.h"
#include "game/camera/QXCameraStageViewPanelMessage.h"
#include "game/camera/QXCameraStageViewRotation.h"
#include "game/camera/QXCameraStageViewZoomToggle.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>
#include <cmath>

QXCameraStageViewAltCamTransition::QXCameraStageViewAltCamTransition(ZKCameraBase& camera,
                                                                     QXBackdropCameraManager& cameras,
                                                                     IZKUMessageHandler& bus, IZKPropertyMap const& map,
                                                                     QXCameraStageViewRotation& rotation,
                                                                     QXCameraStageViewZoomToggle const& zoomToggle)
    : mCamera(camera), mCameras(cameras), mBus(bus), mRotation(rotation), mZoomToggle(zoomToggle)
{
    mHome.initCameraData(&camera);
    ZKURefCountedConstPtr<IZKPropertyMap> const engine = map.getPropertyMapConst(kAlternateCameraEngineToken, nullptr);
    if (!engine)
    {
        return;
    }
    GetPercentageProperty(*engine, kIconZoneSizeToken, mIconZoneSize);
    GetPercentageProperty(*engine, kInnerIconSizeToken, mInnerIconSize);
    GetProperty(*engine, kTransitionTimeToken, mTransitionTime);
    GetProperty(*engine, kPreTransitionTimeToken, mPreTransitionTime);
    GetProperty(*engine, kReverseTransitionTimeToken, mReverseTransitionTime);
    float interTransitionTime = 2.0f;
    GetProperty(*engine, kInterTransitionTimeToken, interTransitionTime);
    // The value is the acceleration that covers a distance of 1 from rest in the given time: the
    // default of 2 seconds gives 2 / 4 = 0.5. The cap of 1000 takes hold below about 0.045
    // seconds, and a time of zero or less skips the division.
    if (interTransitionTime > 0.0f)
    {
        mClosenessCurve.Init(std::min(2.0f / (interTransitionTime * interTransitionTime), 1000.0f));
    }
    readEntries(*engine);
}

// Elements that are not maps and entries missing a key are dropped before any index is handed out,
// so an index counts accepted entries, not elements of the list.
void QXCameraStageViewAltCamTransition::readEntries(IZKPropertyMap const& engine)
{
    ZKURefCountedPtr<IZKPropertyVector> const listed = engine.getPropertyVector(kAlternateCamerasToken, nullptr);
    if (!listed)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *listed)
    {
        auto const* entry =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (entry != nullptr && *entry)
        {
            QXCameraStageViewAltCameraEntry const read(**entry);
            if (read.valid)
            {
                mEntries.push_back(read);
            }
        }
    }
    mHasAlternateCameras = !mEntries.empty();
}

// An unknown name and a camera of another type both give null; 3 is what
// QXCameraStageView::getCameraType returns.
ZKCameraBase* QXCameraStageViewAltCamTransition::findStageView(ZKStringToken const& name) const
{
    constexpr int kStageView = 3;
    ZKCameraBase* const camera = mCameras.findCamera(name.getStr());
    return camera != nullptr && camera->getCameraType() == kStageView ? camera : nullptr;
}

// A successful lookup is cached and returned from then on; a failed one is tried again on the next
// call.
ZKCameraBase* QXCameraStageViewAltCamTransition::hasSingleAltCamera()
{
    if (mpSingleCamera == nullptr && mEntries.size() == 1)
    {
        mpSingleCamera = findStageView(mEntries.front().cameraId);
    }
    return mpSingleCamera;
}

// Starts from wherever the camera is now, so a flight begun from a blended menu view does not
// jump. It sets mDuration, which invokeCameraTransition sends, so it has to run before that call.
void QXCameraStageViewAltCamTransition::startFlight(IZKCameraTransitionEssentials const& to, float duration,
                                                    State state)
{
    mElapsed = 0.0f;
    mDuration = duration;
    mFrom.initCameraData(&mCamera);
    mTo.init(&to);
    mState = state;
}

bool QXCameraStageViewAltCamTransition::startTransition()
{
    if (ZKCameraBase* const single = hasSingleAltCamera())
    {
        switchToCamera(*single, 0);
        return true;
    }
    if (mState != kIdle)
    {
        return false;
    }
    startFlight(mHome, mPreTransitionTime, kOpening);
    mHomeWeight = 1.0f;
    invokeFlushCameraData();
    // The list is sent afresh at each opening, and closeness and rate are cleared so that no blend
    // from an earlier opening carries over.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        invokeAddCameraData(i);
        mEntries[i].closeness = 0.0f;
        mEntries[i].closenessRate = 0.0f;
    }
    invokeCameraTransition(true);
    return true;
}

bool QXCameraStageViewAltCamTransition::revertTransition()
{
    if (mState != kMenuOpen)
    {
        return false;
    }
    startFlight(mHome, mReverseTransitionTime, kClosing);
    invokeCameraTransition(false);
    return true;
}

void QXCameraStageViewAltCamTransition::cursorPositionUpdate(float x, float y)
{
    mTargetCloseness = 0.0f;
    int nearest = -1;
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        QXCameraStageViewAltCameraEntry const& entry = mEntries[i];
        float const d = std::hypot(x - entry.iconX, y - entry.iconY);
        if (!entry.valid || d >= mIconZoneSize)
        {
            continue;
        }
        // Closeness is 1 up to mInnerIconSize and falls linearly to 0 at mIconZoneSize. With the
        // default sizes 0.05 and 0.2, a distance of 0.125 gives 1 - 0.075 / 0.15 = 0.5. The
        // division is reached only when d lies between the two sizes, so its divisor is above
        // zero.
        float const closeness =
            d <= mInnerIconSize ? 1.0f : 1.0f - (d - mInnerIconSize) / (mIconZoneSize - mInnerIconSize);
        if (closeness > mTargetCloseness)
        {
            mTargetCloseness = closeness;
            nearest = static_cast<int>(i);
        }
    }
    // With no icon in reach mClosest keeps its last value, so calculateRunningClosest goes on
    // easing that entry, now toward a target of 0.
    if (nearest >= 0)
    {
        mClosest = nearest;
    }
    if (nearest != mHighlighted)
    {
        if (mHighlighted >= 0)
        {
            invokeCameraHighlight(mHighlighted, false);
        }
        if (nearest >= 0)
        {
            invokeCameraHighlight(nearest, true);
        }
        mHighlighted = nearest;
    }
}

void QXCameraStageViewAltCamTransition::cameraButtonPressed(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size() || !mEntries[index].valid)
    {
        return;
    }
    if (ZKCameraBase* const target = findStageView(mEntries[index].cameraId))
    {
        switchToCamera(*target, index);
    }
}

// Aims the flight at the view the target will take over with. A stage-view controller is asked for
// a state that looks at the present focus, which also becomes its activation state; failing that
// its default state is used, and without such a controller the target's own camera data. endFlight
// reads mSelected on arrival.
void QXCameraStageViewAltCamTransition::switchToCamera(ZKCameraBase& target, int index)
{
    ZKUVector3 const focus = mZoomToggle.getZoomFocus(mCamera.getPosition(), mCamera.getViewDir());
    auto* const controller = dynamic_cast<QXCameraStageViewController*>(target.getController());
    QXCameraTransitionEssentials to;
    to.initCameraData(&target);
    if (controller != nullptr && controller->snapshotStateByLookAt(focus, nullptr))
    {
        to.init(&controller->getSnapshotState());
        controller->setActivationStateBySnapshot();
    }
    else if (controller != nullptr)
    {
        to.init(controller->getDefaultState());
    }
    startFlight(to, mTransitionTime, kSwitching);
    mSelected = index;
    invokeCameraTransition(false);
}

// The rotation holds its own pitch and yaw, so they are reset with the pose; otherwise the next
// turn would start from the old angles.
void QXCameraStageViewAltCamTransition::alignToDefaultCamera()
{
    mHome.putOnCamera(mCamera);
    mRotation.resetPitchYaw();
}

bool QXCameraStageViewAltCamTransition::update(float dt)
{
    mElapsed += dt;
    if (mState == kMenuOpen)
    {
        if (mHomeWeight >= 1.0f && mTargetCloseness <= 0.0f)
        {
            alignToDefaultCamera();
        }
        else
        {
            calculateRunningClosest(dt);
            blendPreviews();
        }
        return true;
    }
    if (!inTransition())
    {
        return true;
    }
    // With a duration of zero this test fails at once and endFlight runs, so the division is never
    // by zero. The easing has no speed at either end: a quarter of the time gives s = 0.0625 * 2.5
    // = 0.156, and half gives 0.5.
    if (mElapsed < mDuration)
    {
        float const x = mElapsed / mDuration;
        float const s = x * x * (3.0f - 2.0f * x);
        QXCameraTransitionEssentials::putOnCamera(
            mCamera, mFrom.getCameraPosition() * (1.0f - s) + mTo.getCameraPosition() * s,
            IZKCameraController::interpolateCameraDirection(mFrom.getCameraViewDir(), mTo.getCameraViewDir(), s),
            (1.0f - s) * mFrom.getFOVY() + s * mTo.getFOVY());
        return true;
    }
    endFlight();
    return true;
}

void QXCameraStageViewAltCamTransition::endFlight()
{
    if (mState == kOpening)
    {
        mState = kMenuOpen;
        alignToDefaultCamera();
        return;
    }
    if (mState == kClosing)
    {
        mState = kIdle;
        alignToDefaultCamera();
        return;
    }
    // The state is idle before the switch, so anything the switch or the message calls back into
    // sees the flight as finished. The default id is set before the call that switches to it.
    mState = kIdle;
    if (mSelected >= 0 && static_cast<std::size_t>(mSelected) < mEntries.size())
    {
        mCameras.setDefaultCameraID(mEntries[mSelected].cameraId.getStr());
        mCameras.switchToDefaultCamera(true);
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::ResetCameraController));
    }
}

void QXCameraStageViewAltCamTransition::calculateRunningClosest(float dt)
{
    mHomeWeight = 1.0f;
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        QXCameraStageViewAltCameraEntry& entry = mEntries[i];
        if (!entry.valid)
        {
            continue;
        }
        if (static_cast<int>(i) == mClosest)
        {
            mClosenessCurve.ReachValue(mTargetCloseness, entry.closeness, entry.closenessRate, dt, entry.closeness,
                                       entry.closenessRate);
        }
        else if (entry.closeness > 0.0f)
        {
            // An entry due to reach zero within this frame is set to exactly zero, so it stops
            // taking weight from home.
            if (mClosenessCurve.TimeToReachZero(entry.closeness, entry.closenessRate) > dt)
            {
                mClosenessCurve.ReachMinimumValue(entry.closeness, entry.closenessRate, dt, entry.closeness,
                                                  entry.closenessRate);
            }
            else
            {
                entry.closeness = 0.0f;
                entry.closenessRate = 0.0f;
            }
        }
        mHomeWeight -= entry.closeness;
    }
    mHomeWeight = std::max(mHomeWeight, 0.0f);
}

// Dividing by the total matters once home has been held at 0: closeness of 0.8 and 0.5 adds up to
// 1.3, and position and field of view would otherwise come out 1.3 times too large. The direction
// is normalised instead.
void QXCameraStageViewAltCamTransition::blendPreviews()
{
    float weight = mHomeWeight;
    float fieldOfView = mHome.getFOVY() * mHomeWeight;
    ZKUVector3 position = mHome.getCameraPosition() * mHomeWeight;
    ZKUVector3 direction = mHome.getCameraViewDir() * mHomeWeight;
    for (QXCameraStageViewAltCameraEntry const& entry : mEntries)
    {
        if (entry.valid && entry.closeness > 0.0f)
        {
            weight += entry.closeness;
            fieldOfView += entry.preview.getFOVY() * entry.closeness;
            position += entry.preview.getCameraPosition() * entry.closeness;
            direction += entry.preview.getCameraViewDir() * entry.closeness;
        }
    }
    if (weight <= 0.0f)
    {
        return;
    }
    direction.safeNormalize();
    QXCameraTransitionEssentials::putOnCamera(mCamera, position * (1.0f / weight), direction, fieldOfView / weight);
}

void QXCameraStageViewAltCamTransition::invokeFlushCameraData()
{
    QXCameraStageViewPanelMessage::send(mBus, "flushCameraData", nullptr);
}

// An entry whose cameras cannot both be found is marked invalid and not sent, yet keeps its slot.
// The previewed camera may be of another type; only the one to switch to must be a stage view.
void QXCameraStageViewAltCamTransition::invokeAddCameraData(std::size_t index)
{
    QXCameraStageViewAltCameraEntry& entry = mEntries[index];
    ZKCameraBase const* const previewed = mCameras.findCamera(entry.previewCameraId.getStr());
    if (findStageView(entry.cameraId) == nullptr || previewed == nullptr)
    {
        entry.valid = false;
        return;
    }
    IZKCameraController const* const controller = previewed->getController();
    IZKCameraTransitionEssentials const* const state = controller != nullptr ? controller->getDefaultState() : nullptr;
    if (state != nullptr)
    {
        entry.preview.init(state);
    }
    else
    {
        entry.preview.initCameraData(previewed);
    }
    ZKURefCountedPtr<IZKPropertyVector> const parameters = QXCameraStageViewPanelMessage::makeParameters();
    if (parameters)
    {
        using Panel = QXCameraStageViewPanelMessage;
        Panel::add(*parameters, kPropertyType_UnsignedInt, static_cast<unsigned int>(index));
        Panel::add(*parameters, kPropertyType_string, entry.icon.getStr());
        Panel::add(*parameters, kPropertyType_unicodestring, entry.name);
        Panel::add(*parameters, kPropertyType_float, entry.iconX);
        Panel::add(*parameters, kPropertyType_float, entry.iconY);
    }
    QXCameraStageViewPanelMessage::send(mBus, "addCamera", parameters);
}

void QXCameraStageViewAltCamTransition::invokeCameraTransition(bool in)
{
    ZKURefCountedPtr<IZKPropertyVector> const parameters = QXCameraStageViewPanelMessage::makeParameters();
    if (parameters)
    {
        QXCameraStageViewPanelMessage::add(*parameters, kPropertyType_float, mDuration);
    }
    QXCameraStageViewPanelMessage::send(mBus, in ? "cameraTransitionIn" : "cameraTransitionOut", parameters);
}

void QXCameraStageViewAltCamTransition::invokeCameraHighlight(int index, bool on)
{
    ZKURefCountedPtr<IZKPropertyVector> const parameters = QXCameraStageViewPanelMessage::makeParameters();
    if (parameters)
    {
        QXCameraStageViewPanelMessage::add(*parameters, kPropertyType_int, index);
        QXCameraStageViewPanelMessage::add(*parameters, kPropertyType_bool, on);
    }
    QXCameraStageViewPanelMessage::send(mBus, "cameraHighlight", parameters);
}
