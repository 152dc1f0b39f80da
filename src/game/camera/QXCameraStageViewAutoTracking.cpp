/*
 * Turns a camera to keep a chosen entity in view. A request goes through init, which picks the
 * entity and its tracking points and starts a move; update then works in two phases. Until
 * mTransitionTime has passed it eases pitch, yaw and field of view from the recorded start to the
 * target; afterwards it follows the entity by corrections measured on the screen. adjustLookAtData
 * sets the target in both phases, and the shared rotation object, which holds the current angles,
 * turns it into a pose.
 */
#include "game/camera/QXCameraStageViewAutoTracking.h"

#include "core/math/IZKErrorHandler.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraStageViewRotation.h"
#include "game/camera/QXCameraStageViewZoomToggle.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>
#include <cmath>

QXCameraStageViewAutoTracking::QXCameraStageViewAutoTracking(ZKCameraBase& camera, IZKPropertyMap const& map,
                                                             QXCameraStageViewZoomToggle const& zoomToggle,
                                                             QXCameraStageViewRotation& rotation,
                                                             float const& zoomTime, IZKErrorHandler& errors)
    : mCamera(camera), mZoomToggle(zoomToggle), mRotation(rotation), mErrors(errors), mZoomTime(zoomTime)
{
    GetProperty(map, kAutoTrackingMaxSpinRateToken, mMaxSpinRate);
}

// A non-zero player id is turned away with the tracking state untouched; a missing id counts as 0.
// The cycle value is fetched as a pointer so that an absent key differs from a stored 0: absent, 1
// or -1 takes the request's entity, while 0, with an entity already tracked, steps to its next
// point and clears announce.
bool QXCameraStageViewAutoTracking::init(IZKPropertyMap const& request, bool& announce)
{
    announce = true;
    if (request.getInt(kPlayerIDToken, 0) != 0)
    {
        return false;
    }
    ZKEntityHandle entity;
    if (ZKEntityHandle const* handle = request.getPropertyPointerConst<ZKEntityHandle>(kEntityToken))
    {
        entity = *handle;
    }
    else if (IZKEntity* const* pointer = request.getPropertyPointerConst<IZKEntity*>(kEntityToken))
    {
        entity = *pointer;
    }
    int const* const cycle = request.getPropertyPointerConst<int>(kCycleDirectionToken);
    if (shouldSwitchToNewTrackingEntity(cycle != nullptr, cycle != nullptr ? *cycle : 0))
    {
        mEntity = entity;
        readTrackingPoints();
    }
    else
    {
        switchToNextTrackingPoint();
        announce = false;
    }
    // The points must be current before the balancing offsets are measured from them, and a
    // temporary custom zoom must be dropped before resetZoomParams works out the target field of
    // view.
    updateTrackingPoints();
    initOffsetBalancing();
    mSlowMove = false;
    mValid = mEntity.getConst() != nullptr;
    mResetPending = false;
    if (mCustomZoomTemporary)
    {
        mCustomZoom = false;
        mCustomZoomTemporary = false;
    }
    if (mValid)
    {
        resetZoomParams();
    }
    return mValid;
}

bool QXCameraStageViewAutoTracking::shouldSwitchToNewTrackingEntity(bool cyclePresent, int cycle) const
{
    return mEntity.getConst() == nullptr || !cyclePresent || cycle == -1 || cycle == 1;
}

// The count advances only when a point's init succeeds, so the slot of a rejected element is
// filled by the next one. With no usable point it stays 0, and getBalancedLookAt falls back to the
// entity's own position.
void QXCameraStageViewAutoTracking::readTrackingPoints()
{
    mPointCount = 0;
    mCurrentPoint = 0;
    IZKEntity const* const entity = mEntity.getConst();
    ZKURefCountedConstPtr<IZKPropertyMap> const tracking =
        entity != nullptr ? entity->getPropertyMapConst(kCameraTrackingToken, nullptr) : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const points =
        tracking ? tracking->getPropertyVector(kTrackingPointsToken, nullptr) : nullptr;
    if (!points)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *points)
    {
        if (mPointCount == kMaxTrackingPoints)
        {
            mErrors.report("Stage-view camera: an animal has more than two \"TrackingPoints\"; the others are "
                           "ignored.");
            return;
        }
        auto const* point =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (point != nullptr && *point && mPoints[mPointCount].init(**point, mErrors))
        {
            ++mPointCount;
        }
    }
}

void QXCameraStageViewAutoTracking::switchToNextTrackingPoint()
{
    mCurrentPoint = mCurrentPoint + 1 >= mPointCount ? 0 : mCurrentPoint + 1;
}

void QXCameraStageViewAutoTracking::updateTrackingPoints()
{
    IZKEntity const* const entity = mEntity.getConst();
    for (int i = 0; entity != nullptr && i < mPointCount; ++i)
    {
        mPoints[i].update(*entity);
    }
}

void QXCameraStageViewAutoTracking::reset()
{
    mValid = false;
    mEntity = nullptr;
    mPointCount = 0;
}

// A pending delayed reset is cancelled, since it would undo this zoom when its timer ran out.
// Without applyNow no new ease starts; the next adjustLookAtData picks the value up.
void QXCameraStageViewAutoTracking::setCustomZoom(float fieldOfView, bool applyNow, bool temporary)
{
    mCustomZoom = true;
    mCustomZoomFOV = fieldOfView;
    mCustomZoomTemporary = temporary;
    mResetPending = false;
    if (applyNow)
    {
        resetZoomParams();
    }
}

void QXCameraStageViewAutoTracking::resetToDefaultZoom(bool delayed)
{
    if (delayed)
    {
        mResetPending = true;
        mResetTimer = 0.0f;
        return;
    }
    mCustomZoom = false;
}

void QXCameraStageViewAutoTracking::reallyResetToDefaultZoom()
{
    mCustomZoom = false;
    mCustomZoomTemporary = false;
    mSlowMove = true;
    resetZoomParams();
}

// The start is recorded first and the target computed next, because the transition time depends on
// the yaw still to cover and on the target field of view.
void QXCameraStageViewAutoTracking::resetZoomParams()
{
    mElapsed = 0.0f;
    mStart.initCameraData(&mCamera);
    mStartPitch = mRotation.getPitch();
    mStartYaw = mRotation.getYaw();
    if (mEntity.getConst() != nullptr)
    {
        adjustLookAtData(false, 0.0f);
    }
    mTransitionTime = calculateTransitionTime();
}

bool QXCameraStageViewAutoTracking::update(float dt)
{
    if (mEntity.getConst() == nullptr)
    {
        // The animal went away: the camera stays where it is until tracking ends.
        return true;
    }
    updateTrackingPoints();
    mElapsed += dt;
    bool adjust = true;
    if (mResetPending)
    {
        mResetTimer += dt;
        if (mResetTimer >= kResetDelay)
        {
            mResetPending = false;
            reallyResetToDefaultZoom();
            adjust = false;
        }
    }
    if (adjust)
    {
        adjustLookAtData(mElapsed >= mTransitionTime, dt);
    }
    if (mElapsed >= mTransitionTime)
    {
        mRotation.setPitch(mTargetPitch);
        mRotation.setYaw(mTargetYaw);
        QXCameraStageViewRotation::View const view = mRotation.viewFor(mTargetPitch, mTargetYaw);
        QXCameraTransitionEssentials::putOnCamera(mCamera, view.position, view.direction, mTargetFOV);
    }
    else
    {
        // The target moves with the entity, so the time is worked out again on each eased frame.
        // adjustPitchYaw takes changes relative to the current angles, hence the subtractions
        // below.
        mTransitionTime = calculateTransitionTime();
        float const x = mElapsed / mTransitionTime;
        float const s = x * x * (3.0f - 2.0f * x);
        float const pitch = (1.0f - s) * mStartPitch + s * mTargetPitch;
        float const yaw = (1.0f - s) * mStartYaw + s * mTargetYaw;
        float const fieldOfView = (1.0f - s) * mStart.getFOVY() + s * mTargetFOV;
        QXCameraStageViewRotation::View const view =
            mRotation.adjustPitchYaw(fieldOfView, pitch - mRotation.getPitch(), yaw - mRotation.getYaw());
        QXCameraTransitionEssentials::putOnCamera(mCamera, view.position, view.direction, fieldOfView);
        mRotation.setPitch(view.pitch);
        mRotation.setYaw(view.yaw);
    }
    // The camera's field of view may just have changed, so the next screen point must not use the
    // old tangent.
    mTangentCached = false;
    return true;
}

// Needs a live entity, which both callers check. Before settling, the target is a direct aim at
// the look-at point; afterwards it is the current angles plus a screen correction. The cap on the
// field of view holds for a custom zoom too.
void QXCameraStageViewAutoTracking::adjustLookAtData(bool settled, float dt)
{
    IZKEntity const& entity = *mEntity.getConst();
    ZKUVector3 ground = entity.getWorldTranslation();
    ground.y = mZoomToggle.getPivotHeight();
    ZKUVector3 toward = ground - mCamera.getPosition();
    toward.safeNormalize();
    mTargetFOV = mCustomZoom ? mCustomZoomFOV
                             : entity.getFloat(kEntityScaleToken, 1.0f) * mZoomToggle.getZoom(mCamera.getPosition(), toward);
    mTargetFOV = std::min(mTargetFOV, mZoomToggle.getZoomAtMinimumDistance());
    ZKUVector3 const lookAt = getBalancedLookAt();
    if (!settled)
    {
        ZKUVector3 direction = lookAt - mCamera.getPosition();
        direction.safeNormalize();
        QXCameraStageViewRotation::View const view = mRotation.calculatePosDirPitchYaw(mTargetFOV, direction);
        mTargetPosition = view.position;
        mTargetDirection = view.direction;
        mTargetPitch = view.pitch;
        mTargetYaw = view.yaw;
        return;
    }
    // The corrections divide by dt to get a speed, so zero must not reach them.
    dt = dt > 0.0f ? dt : kDefaultFrameTime;
    ZKUVector2 const p = calculateScreenPoint(lookAt);
    float const tolerance = focusTolerance(p);
    if (tolerance >= 1.0f)
    {
        adjustTrackLocation(p, dt);
    }
    else if (tolerance <= 0.0f)
    {
        centralizeTrackLocation(p, dt);
    }
    else
    {
        adjustTrackLocationSlowly(p, dt, tolerance);
    }
}

// The turn is measured in fields of view per unit of time, and a move above mMaxSpinRate is
// stretched to match it. A yaw change of 2 with a field of view of 0.5 and a time of 1 has rate 4,
// so a maximum of 2 doubles the time. A maximum of 0 or less turns the limit off.
float QXCameraStageViewAutoTracking::calculateTransitionTime() const
{
    float time = mZoomTime * (mSlowMove ? kSlowFactor : 1.0f);
    float const denominator = mTargetFOV * time;
    float const rate = denominator > 0.0f ? std::fabs(mTargetYaw - mStartYaw) / denominator : 0.0f;
    if (rate > mMaxSpinRate && mMaxSpinRate > 0.0f)
    {
        time *= rate / mMaxSpinRate;
    }
    return time;
}

void QXCameraStageViewAutoTracking::setMove(float startYaw, float targetYaw, float targetFOV)
{
    mStartYaw = startYaw;
    mTargetYaw = targetYaw;
    mTargetFOV = targetFOV;
}

// The screen's centre is (0, 0) and its edges lie 0.5 away. With a 90 degree field of view the
// tangent is 1, so a point 10 ahead and 5 above the axis gets y = 0.5 * 0.5 = 0.25.
ZKUVector2 QXCameraStageViewAutoTracking::calculateScreenPoint(ZKUVector3 const& point)
{
    if (!mTangentCached)
    {
        mCachedTangent = std::tan(0.5f * mCamera.getFOVY());
        mTangentCached = true;
    }
    ZKUVector3 const offset = point - mCamera.getPosition();
    // A point at or behind the camera's plane counts as far off the screen's side.
    float const depth = std::max(offset.dot(mCamera.getViewDir()), 1.0e-4f);
    ZKUVector3 const v = offset * (1.0f / depth);
    return ZKUVector2(0.5f / (mCachedTangent * mCamera.getAspectRatio()) * v.dot(mCamera.getRight()),
                      0.5f / mCachedTangent * v.dot(mCamera.getUp()));
}

float QXCameraStageViewAutoTracking::focusTolerance(ZKUVector2 const& p)
{
    float const x = std::fabs(p.x);
    float const y = std::fabs(p.y);
    if (x <= 0.5f * kInnerBox && y <= 0.5f * kInnerBox)
    {
        return 0.0f;
    }
    if (x >= 0.5f * kOuterBox || y >= 0.5f * kOuterBox)
    {
        return 1.0f;
    }
    float const larger = x < y ? y : x;
    return (2.0f * larger - kInnerBox) / (kOuterBox - kInnerBox);
}

// Slides p along its line to the centre until it meets the inner box: with a half size of 0.1,
// (0.4, 0.2) becomes (0.1, 0.05). Callers pass only points outside that box.
ZKUVector2 QXCameraStageViewAutoTracking::projectToFocusToleranceBox(ZKUVector2 const& p)
{
    // The inner box is square: the line leaves it through a side where |y| < |x|.
    float const half = 0.5f * kInnerBox;
    if (p.x != 0.0f && std::fabs(p.y / p.x) < 1.0f)
    {
        float const x = std::copysign(half, p.x);
        return ZKUVector2(x, p.y * x / p.x);
    }
    if (p.y != 0.0f)
    {
        float const y = std::copysign(half, p.y);
        return ZKUVector2(p.x * y / p.y, y);
    }
    return p;
}

// The result holds pitch in x and yaw in y, so the components swap, and a point to the right asks
// for less yaw. Angles are taken as proportional to screen distance: 0.1 to the right, at a field
// of view of 0.5 and an aspect ratio of 2, gives a yaw of -0.1.
ZKUVector2 QXCameraStageViewAutoTracking::toAngles(ZKUVector2 const& offset) const
{
    float const fieldOfView = mCamera.getFOVY();
    return ZKUVector2(offset.y * fieldOfView, -offset.x * fieldOfView * mCamera.getAspectRatio());
}

void QXCameraStageViewAutoTracking::setTarget(ZKUVector2 const& angles)
{
    QXCameraStageViewRotation::View const view = mRotation.adjustPitchYaw(mTargetFOV, angles.x, angles.y);
    mTargetPosition = view.position;
    mTargetDirection = view.direction;
    mTargetPitch = view.pitch;
    mTargetYaw = view.yaw;
}

// Asks for the whole turn to the inner box's edge in one frame, but not on to the centre. The
// speed and the flag are left for centralizeTrackLocation to use inside the box.
void QXCameraStageViewAutoTracking::adjustTrackLocation(ZKUVector2 const& p, float dt)
{
    ZKUVector2 const correction = toAngles(p - projectToFocusToleranceBox(p));
    mCorrectionSpeed = std::hypot(correction.x, correction.y) / dt;
    mCorrecting = true;
    setTarget(correction);
}

// Mixes the edge correction with a partial centring. k shrinks to 0 as the point nears the inner
// box, so the pull fades out there, and toward tolerance 1 the mix approaches
// adjustTrackLocation's correction.
void QXCameraStageViewAutoTracking::adjustTrackLocationSlowly(ZKUVector2 const& p, float dt, float tolerance)
{
    ZKUVector2 const box = p - projectToFocusToleranceBox(p);
    ZKUVector2 const correction = toAngles(box);
    mCorrecting = true;
    float const k = std::min(1.0f, kCentringGain * std::hypot(box.x, box.y));
    ZKUVector2 const centring = toAngles(p * k);
    ZKUVector2 const final = correction * tolerance + centring * (1.0f - tolerance);
    mCorrectionSpeed = std::hypot(final.x, final.y) / dt;
    setTarget(final);
}

void QXCameraStageViewAutoTracking::centralizeTrackLocation(ZKUVector2 const& p, float dt)
{
    // Once mCorrecting is clear, where the point lies in the inner box has no effect until it
    // leaves the box and another correction sets the flag.
    if (!mCorrecting)
    {
        setTarget(ZKUVector2());
        return;
    }
    float k = kCentringGain * mCorrectionSpeed * dt;
    if (k > 1.0f)
    {
        k = 1.0f;
    }
    else
    {
        mCorrecting = false;
    }
    ZKUVector2 const deltas = toAngles(p * k);
    if (mCorrecting)
    {
        mCorrectionSpeed = std::hypot(deltas.x, deltas.y) / dt;
    }
    setTarget(deltas);
}

void QXCameraStageViewAutoTracking::initOffsetBalancing()
{
    mBalancing = mPointCount >= 2;
    IZKEntity const* const entity = mEntity.getConst();
    if (!mBalancing || entity == nullptr)
    {
        return;
    }
    float const y = entity->getWorldTranslation().y;
    mActiveOffset = getActiveOffset(y);
    mBalanceOffset = getBalanceOffset(y);
    if (mActiveOffset < 0.0f || mBalanceOffset < 0.0f)
    {
        mActiveOffset += y;
        mBalanceOffset += y;
    }
}

float QXCameraStageViewAutoTracking::getActiveOffset(float y) const
{
    return mPoints[mCurrentPoint].getLookAt().y - y;
}

// Averages the heights of the points not being looked at. The divisor needs at least two points,
// which both callers ensure through mBalancing.
float QXCameraStageViewAutoTracking::getBalanceOffset(float y) const
{
    float sum = 0.0f;
    for (int i = 0; i < mPointCount; ++i)
    {
        sum += i != mCurrentPoint ? mPoints[i].getLookAt().y - y : 0.0f;
    }
    return sum / static_cast<float>(mPointCount - 1);
}

ZKUVector3 QXCameraStageViewAutoTracking::getBalancedLookAt()
{
    if (mPointCount == 0)
    {
        return mEntity.getConst()->getWorldTranslation();
    }
    ZKUVector3 lookAt = mPoints[mCurrentPoint].getLookAt();
    if (!mBalancing)
    {
        return lookAt;
    }
    float const y = mEntity.getConst()->getWorldTranslation().y;
    float const a = getActiveOffset(y);
    float const b = getBalanceOffset(y);
    if (a > 0.0f && b > 0.0f && a + b < mActiveOffset + mBalanceOffset)
    {
        mActiveOffset = a;
        mBalanceOffset = b;
    }
    float da = a - mActiveOffset;
    float const db = b - mBalanceOffset;
    // What every point shares is taken out of the camera's vertical movement.
    if (da >= 0.0f && db >= 0.0f)
    {
        // With da 0.3 and db 0.2 the shared 0.2 goes and 0.1 remains; with 0.2 and 0.3 nothing
        // remains. When the two have opposite signs neither branch runs and da counts in full.
        da -= std::min(da, db);
    }
    else if (da < 0.0f && db < 0.0f)
    {
        da -= std::max(da, db);
    }
    lookAt.y = y + mActiveOffset + da;
    return lookAt;
}
