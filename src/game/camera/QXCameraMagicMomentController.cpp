/*
 * Runs a camera flight as a state machine that update() advances: updateCamera() ages the flight
 * and writes the view blended from mFrom to mTo, then updateLetterBoxAndBlur() places the bars
 * around that view. activateController() starts the approach, processMessage() turns requests into
 * a new target or into leaving, and switchToStageViewCamera() ends the flight. mDuration is shared
 * by the flight and the opening of the bars. The default and backward states have to be in place
 * before activation: the first is copied into mFrom there, and the second is refused once the
 * state has left idle.
 */
#include "game/camera/QXCameraMagicMomentController.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCameraRequest.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraMagicMoment.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>
#include <cmath>

namespace
{
// Locators are named by token or by string.
bool readLocatorName(IZKPropertyMap const& map, ZKPropertyKey const& key, ZKStringToken& out)
{
    ZKString text;
    // The token form wins; a string is turned into a token so that the finder is asked with one
    // kind of name.
    if (GetProperty(map, key, out))
    {
        return true;
    }
    if (!GetProperty(map, key, text))
    {
        return false;
    }
    out = ZKStringToken(text.c_str());
    return true;
}

// False covers both an absent name and a name the finder has no location for, so the constructor
// treats the two alike.
bool findLocator(IZKPropertyMap const& map, ZKPropertyKey const& key, IQXEmbeddedCameraFinder const& finder,
                 ZKUTransform& out)
{
    ZKStringToken name;
    return readLocatorName(map, key, name) && finder.getHelperLocation(name, out);
}
} // namespace

QXCameraMagicMomentController::QXCameraMagicMomentController(
    QXCameraMagicMoment& camera, IZKPropertyMap const& map, IZKEntityMgr& entities,
    IQXEmbeddedCameraFinder const& finder, QXBackdropCameraManager& cameras, IZKUTimekeeper const& timekeeper,
    IZKUMessageHandler& bus, IZKErrorHandler& errors, unsigned int id)
    : mCamera(camera), mEntities(entities), mCameras(cameras), mTimekeeper(timekeeper), mBus(bus), mId(id)
{
    // Flights write to this same camera, so its authored view has to be copied before the first of
    // them.
    mRelativeView.initCameraData(&camera);
    ZKUTransform start;
    ZKUTransform final;
    // The first letter of the key picks the consequence in the report. That works because
    // "AnimalAnchor" and "PlateAnchor" are the two keys passed in; a further key would need its
    // own case.
    auto const missing = [&](char const* key)
    {
        ZKString text;
        text.printf("Magic-moment camera \"%s\": \"%s\" names no locator of its scene; %s.",
                    camera.getName().getStr().c_str(), key,
                    key[0] == 'A' ? "the view stays as authored about the origin"
                                  : "the plate stands 1 ahead");
        errors.report(text.c_str());
    };
    if (!findLocator(map, kAnimalAnchorToken, finder, start))
    {
        missing("AnimalAnchor");
    }
    // The final anchor is optional, so its absence is not reported; the start anchor then serves
    // the whole moment.
    if (findLocator(map, kFinalAnimalAnchorToken, finder, final))
    {
        mLocalization.init(start, final);
    }
    else
    {
        mLocalization.setFixed(start);
    }
    ZKUTransform plate;
    if (findLocator(map, kPlateAnchorToken, finder, plate))
    {
        // Measured between authored positions and therefore unscaled; updateLetterBoxPlacement()
        // applies the animal's scale.
        mPlateDistance = (camera.getPosition() - plate.getTranslation()).length();
    }
    else
    {
        missing("PlateAnchor");
    }
    // The readers leave their output alone when a key is absent, so the initialisers in the class
    // act as defaults. An authored cut-off of 10 percent gives 0.1, the same as the default.
    GetPercentageProperty(map, kLetterBoxCutOffToken, mLetterBoxCutOff);
    GetProperty(map, kTransitionTimeToken, mTransitionTime);
    GetProperty(map, kReverseTransitionTimeToken, mReverseTransitionTime);
    GetProperty(map, kLetterBoxTransitionTimeToken, mLetterBoxTransitionTime);
    GetProperty(map, kDisengageDelayToken, mDisengageDelay);
    if (ZKURefCountedPtr<IZKPropertyVector> const views =
            map.getPropertyVector(kAdditionalCamerasToken, nullptr))
    {
        for (PropertyTypeValuePair const& element : *views)
        {
            auto const* const entry = element.value != nullptr
                                          ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>()
                                          : nullptr;
            if (entry != nullptr && *entry)
            {
                QXCameraMagicMomentExtension extension(**entry);
                // Entries lacking a key are dropped here, so in the stored list a false valid flag
                // means that the camera was not found at activation.
                if (extension.valid)
                {
                    mExtensions.push_back(extension);
                }
            }
        }
    }
}

// Resolved from the handle on each call instead of keeping a pointer, so callers must accept null.
IZKEntity* QXCameraMagicMomentController::animal()
{
    ZKEntityHandle handle = mCamera.getEntityHandle();
    return handle.isValid() ? handle.operator->() : nullptr;
}

void QXCameraMagicMomentController::activateController()
{
    // Without an animal no moment starts: an idle controller stays idle and goes on ignoring
    // updates and messages.
    if (IZKEntity const* const entity = animal())
    {
        mFixedTarget = false;
        mElapsed = mLetterBoxTime = mBlurTime = 0.0f;
        // With a final anchor the default 2.0 seconds become 2.1.
        mDuration = mTransitionTime + (mLocalization.isValid() ? kFinalAnchorExtraTime : 0.0f);
        mState = kApproaching;
        mLetterBoxState = kLetterBoxOpening;
        ZKUTransform const& placed = entity->getWorldTransform();
        mAnimalStartHeight = placed.getTranslation().y;
        mAnimalScale = entity->getFloat(kEntityScaleToken, 1.0f);
        // transformToEntityWorld() reads the calculator's current transform, which an earlier
        // moment may have left at the end of its blend, so it goes back to progress 0 before the
        // views below are built.
        mLocalization.update(0.0f);
        transformToEntityWorld(mRelativeView, placed, mAnimalScale, mTargetView);
        mTargetHeight = mTargetView.getCameraPosition().y;
        mFrom.init(&mDefaultState);
        mTo.init(&mTargetView);
        mLastAnimalTransform = placed;
        mLastProgress = 0.0f;
        for (QXCameraMagicMomentExtension& extension : mExtensions)
        {
            ZKCameraBase const* const view = mCameras.findCamera(extension.cameraId.getStr());
            // Worked out again on each activation, so an entry whose camera is absent now can
            // still serve a later moment.
            extension.valid = view != nullptr;
            if (extension.valid)
            {
                extension.relativeView.initCameraData(view);
                transformToEntityWorld(extension.relativeView, placed, mAnimalScale, extension.worldView);
            }
        }
    }
    findLetterBoxes();
}

void QXCameraMagicMomentController::findLetterBoxes()
{
    auto const find = [this](char const* name, ZKEntityHandle& handle, ZKUTransform& rest)
    {
        // The rest transform is captured when the bar is first found and kept while the handle
        // stays valid. Reading it again later could pick up a bar that is in place in front of the
        // camera.
        if (handle.isValid())
        {
            return;
        }
        handle = mEntities.getEntity(ZKStringToken(name));
        if (IZKEntity const* const bar = handle.getConst())
        {
            ZKUTransform const* const own = bar->getPropertyPointerConst<ZKUTransform>(kTransformToken);
            rest = own != nullptr ? *own : bar->getWorldTransform();
        }
    };
    find("x_LetterboxTop", mLetterBoxTop, mLetterBoxTopRest);
    find("x_LetterboxBottom", mLetterBoxBottom, mLetterBoxBottomRest);
}

void QXCameraMagicMomentController::deactivateController()
{
    updateLetterBoxPlacement(kParked);
    disableScreenBlur();
}

void QXCameraMagicMomentController::setBackwardTransitionState(IZKCameraTransitionEssentials const* state)
{
    // The flight back copies this state when leaving begins, so a change during a moment would
    // move its end point.
    if (mState == kIdle)
    {
        mBackwardTransitionState.init(state);
    }
}

void QXCameraMagicMomentController::processMessage(ZKUMessage const& message)
{
    if (mState == kIdle)
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::SwitchToStageViewCamera)
    {
        mElapsed = mLetterBoxTime = mBlurTime = 0.0f;
        if (mDisengageDelay > 0.0f)
        {
            // While waiting, updateCamera() returns false until the delay has run, which leaves
            // the camera, the bars and the blur as they are.
            mState = kWaitingToLeave;
            mLetterBoxState = kLetterBoxShown;
            mLetterBoxJustShown = false;
            mDuration = mDisengageDelay;
        }
        else
        {
            mState = kLeaving;
            mLetterBoxState = kLetterBoxClosing;
            mDuration = mReverseTransitionTime;
        }
        // Starting from the camera's present view lets a moment be left halfway through the
        // approach without a jump.
        mFrom.initCameraData(&mCamera);
        mTo.init(&mBackwardTransitionState);
    }
    else if (message.getTypeId() == ZKUMsg::CameraRequest)
    {
        auto const& request = static_cast<ZKUMsgCameraRequest const&>(message);
        if (canSwitchToAdditionalCameras())
        {
            switchToAdditionalCamera(request.getCamera(), request.getValue());
        }
    }
}

bool QXCameraMagicMomentController::canSwitchToAdditionalCameras() const
{
    return (mState == kApproaching || mState == kHolding) && !mExtensions.empty();
}

bool QXCameraMagicMomentController::switchToAdditionalCamera(ZKStringToken const& descriptor, float seconds)
{
    // Checked here as well as in processMessage(), because this method is public and can be called
    // directly.
    if (!canSwitchToAdditionalCameras())
    {
        return false;
    }
    for (QXCameraMagicMomentExtension const& extension : mExtensions)
    {
        if (extension.valid && extension.descriptor == descriptor)
        {
            mTo.init(&extension.worldView);
            mElapsed = 0.0f;
            mDuration = seconds;
            // Approaching again makes updateCamera() fly from the present view, even out of
            // holding. With seconds at 0 the next update counts as arrived and puts the target
            // straight on the camera.
            mState = kApproaching;
            mFrom.initCameraData(&mCamera);
            mTargetHeight = mTo.getCameraPosition().y;
            // Keeps adjustFinalStateByAnimalMovement() from running, which would replace or shift
            // the view just chosen.
            mFixedTarget = true;
            return true;
        }
    }
    return false;
}

void QXCameraMagicMomentController::switchToStageViewCamera()
{
    // Idle is set first, so updates and messages reaching this controller during the hand-over,
    // such as the reset dispatched below, are ignored.
    mState = kIdle;
    mLetterBoxState = kLetterBoxOff;
    ZKString const name = mCamera.getStageViewCameraName();
    if (ZKCameraBase* const stage = mCameras.findCamera(name))
    {
        if (IZKCameraController* const controller = stage->getController())
        {
            controller->setActivationStateBySnapshot();
        }
    }
    updateLetterBoxPlacement(kParked);
    // This clears mBlurOn, so a deactivateController() call that follows does not send the
    // finished message a second time.
    disableScreenBlur();
    mCameras.setDefaultCameraID(name);
    mCameras.switchToDefaultCamera(true);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ResetCameraController));
}

void QXCameraMagicMomentController::update()
{
    // The bars are placed from the camera's present view, so the camera has to be written first.
    // After false (idle, waiting or just handed over) they must stay untouched.
    if (updateCamera())
    {
        updateLetterBoxAndBlur();
    }
}

bool QXCameraMagicMomentController::updateCamera()
{
    if (mState == kIdle)
    {
        return false;
    }
    mElapsed += mTimekeeper.getFrameDeltaInSeconds();
    if (mState == kWaitingToLeave)
    {
        if (mElapsed < mDuration)
        {
            return false;
        }
        // The clock restarts at 0 and drops the overshoot of the delay. The same call then goes on
        // as the first leaving frame with x at 0, or hands over at once when the reverse time is
        // 0.
        mElapsed = mLetterBoxTime = mBlurTime = 0.0f;
        mDuration = mReverseTransitionTime;
        mState = kLeaving;
        mLetterBoxState = kLetterBoxClosing;
    }
    bool arrived = false;
    if (mState == kApproaching && mElapsed >= mDuration)
    {
        mState = kHolding;
        arrived = true;
    }
    else if (mState == kLeaving && mElapsed >= mDuration)
    {
        switchToStageViewCamera();
        return false;
    }
    // A duration of 0 counts as complete and avoids the division. On the arrival frame x can pass
    // 1: 2.02 seconds of 2.0 give 1.01.
    float const x = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
    if (mState == kHolding)
    {
        // The exact target is written once, on arrival. Later holding frames leave the camera
        // alone but still answer true, so that the bars and the blur carry on.
        if (arrived)
        {
            if (!mFixedTarget)
            {
                adjustFinalStateByAnimalMovement(x);
            }
            mTo.putOnCamera(mCamera);
        }
        return true;
    }
    if (mState == kApproaching && !mFixedTarget)
    {
        adjustFinalStateByAnimalMovement(x);
    }
    // Smoothstep: the speed is zero at both ends. For example x = 0.25 gives 0.0625 * 2.5 = 0.156,
    // and x = 0.5 gives 0.5.
    float const s = x * x * (3.0f - 2.0f * x);
    ZKUVector3 const position = mFrom.getCameraPosition() * (1.0f - s) + mTo.getCameraPosition() * s;
    ZKUVector3 const direction =
        interpolateCameraDirection(mFrom.getCameraViewDir(), mTo.getCameraViewDir(), s);
    float const fieldOfView = (1.0f - s) * mFrom.getFOVY() + s * mTo.getFOVY();
    QXCameraTransitionEssentials::putOnCamera(mCamera, position, direction, fieldOfView);
    return true;
}

void QXCameraMagicMomentController::adjustFinalStateByAnimalMovement(float x)
{
    IZKEntity const* const entity = animal();
    // With the animal gone, mTo keeps its last value and the flight still ends there.
    if (entity == nullptr)
    {
        return;
    }
    ZKUTransform placed = entity->getWorldTransform();
    // The arrival frame usually overshoots, and the animal's movement after progress 1 must not
    // count. Going from 0.99 to 1.01 gives a share of 0.01 / 0.02 = 0.5, so half of the last step
    // is used. The divisor is positive because x is above 1 and mLastProgress is not.
    if (x > 1.0f && mLastProgress <= 1.0f)
    {
        // Where the animal stood at progress 1: its present rotation, its translation interpolated.
        float const share = (1.0f - mLastProgress) / (x - mLastProgress);
        ZKUVector3 const last = mLastAnimalTransform.getTranslation();
        placed.setTranslation(last + (placed.getTranslation() - last) * share);
    }
    if (mLocalization.isValid())
    {
        // The blend between the anchors changes with x, so the views are rebuilt in full; the
        // update must precede the transforms, which read its result.
        mLocalization.update(x);
        transformToEntityWorld(mRelativeView, placed, mAnimalScale, mTo);
        for (QXCameraMagicMomentExtension& extension : mExtensions)
        {
            if (extension.valid)
            {
                transformToEntityWorld(extension.relativeView, placed, mAnimalScale, extension.worldView);
            }
        }
    }
    else
    {
        // With one fixed anchor the target follows the animal in height alone. The offset is taken
        // from the starting heights, so nothing accumulates: target 3.0, start 0.5 and animal now
        // at 0.8 give 3.3.
        ZKUVector3 position = mTo.getCameraPosition();
        position.y = mTargetHeight + (placed.getTranslation().y - mAnimalStartHeight);
        mTo.setCameraPosition(position);
    }
    mLastAnimalTransform = placed;
    mLastProgress = x;
}

void QXCameraMagicMomentController::transformToEntityWorld(QXCameraTransitionEssentials const& relative,
                                                           ZKUTransform const& animal, float scale,
                                                           QXCameraTransitionEssentials& out) const
{
    ZKUTransform const& local = mLocalization.getCurrent();
    // Copying the whole view first carries over whatever the two setters below do not replace.
    out.init(&relative);
    // The scale applies in the animal's space, after the anchor and before the animal's own
    // transform: an anchored position (0, 1, 4) at scale 2 becomes (0, 2, 8).
    out.setCameraPosition(
        animal.transformPosition(local.transformPosition(relative.getCameraPosition()) * scale));
    ZKUVector3 direction =
        animal.transformDirection(local.transformDirection(relative.getCameraViewDir()) * scale);
    // The factors above change the length of the direction, so it is brought back to unit length.
    direction.safeNormalize();
    out.setCameraViewDir(direction);
}

void QXCameraMagicMomentController::updateLetterBoxAndBlur()
{
    if (mLetterBoxState == kLetterBoxOff)
    {
        return;
    }
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    mLetterBoxTime += dt;
    float const blurBefore = mBlurTime;
    mBlurTime += dt;
    // Taken before the state can change below, so the frame that switches to shown still runs the
    // opening placement and blur; the shown branch takes over one frame later.
    bool const opening = mLetterBoxState == kLetterBoxOpening;
    if (opening && mLetterBoxTime > mDuration)
    {
        mLetterBoxState = kLetterBoxShown;
        mLetterBoxJustShown = true;
    }
    else if (mLetterBoxState == kLetterBoxShown)
    {
        // Repeated on each shown frame because the camera may be flying to an additional view and
        // the bars have to go with it.
        updateLetterBoxPlacement(kFullyShown);
        if (mLetterBoxJustShown)
        {
            updateScreenBlurValue(1.0f);
            mLetterBoxJustShown = false;
        }
        return;
    }
    updateLetterBoxPlacement(opening ? kOpening : kClosing);
    if (mBlurTime < kBlurFadeTime)
    {
        float const share = mBlurTime / kBlurFadeTime;
        // The blur runs on its own clock of 0.5 seconds: at 0.125 the share is 0.25, giving 0.25
        // when opening and 0.75 when closing.
        updateScreenBlurValue(opening ? share : 1.0f - share);
    }
    else if (opening)
    {
        updateScreenBlurValue(1.0f);
    }
    else if (blurBefore < kBlurFadeTime)
    {
        disableScreenBlur();
    }
}

void QXCameraMagicMomentController::updateLetterBoxPlacement(eLBPlacementType type)
{
    float fraction = 0.0f;
    if (type == kOpening)
    {
        // The bars come in during the last part of the flight. With a duration of 2.0 and a
        // transition of 0.3, nothing shows until 1.7, and at 1.85 the fraction is 1 - 0.15 / 0.3 =
        // 0.5.
        fraction = std::max(0.0f, 1.0f - (mDuration - mLetterBoxTime) / mLetterBoxTransitionTime);
    }
    else if (type == kClosing)
    {
        // Closing starts at once instead: 0.15 seconds into a 0.3 transition the fraction is 0.5,
        // and from 0.3 on it is 0.
        fraction = std::max(0.0f, 1.0f - mLetterBoxTime / mLetterBoxTransitionTime);
    }
    else if (type == kFullyShown)
    {
        fraction = 1.0f;
    }
    float const coverage = std::clamp(fraction * mLetterBoxCutOff, 0.0f, 1.0f);
    IZKEntity* const top = mLetterBoxTop.isValid() ? mLetterBoxTop.operator->() : nullptr;
    IZKEntity* const bottom = mLetterBoxBottom.isValid() ? mLetterBoxBottom.operator->() : nullptr;
    // No coverage, which includes parking, puts the bars back at their rest transforms.
    if (coverage <= 0.0f)
    {
        if (top != nullptr)
        {
            top->setWorldTransform(mLetterBoxTopRest, true);
        }
        if (bottom != nullptr)
        {
            bottom->setWorldTransform(mLetterBoxBottomRest, true);
        }
        return;
    }
    // h is half the view's height at distance d, with the field of view in radians. For d = 10 and
    // 60 degrees, h is 5.77, and a coverage of 0.1 puts the bars 5.20 above and below the centre.
    float const d = mPlateDistance * mAnimalScale;
    float const h = d * std::tan(0.5f * mCamera.getFOVY());
    ZKUTransform bar;
    bar.setRotationToBillboard(mCamera.getViewDir(), mCamera.getUp(), mCamera.getRight());
    // Scaling the rotation columns with d keeps the bars' apparent size the same at different
    // distances. The translation is set afterwards, separately for the two bars.
    for (int column = 0; column < 3; ++column)
    {
        ZKUVector3 axis(bar(0, column), bar(1, column), bar(2, column));
        bar.setCol(column, axis * (4.0f * d));
    }
    ZKUVector3 const centre = mCamera.getPosition() + mCamera.getViewDir() * d;
    ZKUVector3 const offset = mCamera.getUp() * ((1.0f - coverage) * h);
    if (top != nullptr)
    {
        bar.setTranslation(centre + offset);
        top->setWorldTransform(bar, true);
    }
    if (bottom != nullptr)
    {
        bar.setTranslation(centre - offset);
        bottom->setWorldTransform(bar, true);
    }
}

void QXCameraMagicMomentController::updateScreenBlurValue(float value)
{
    mBus.dispatchMessage(ZKUFloatMessage(QXMessageTypes::UpdateMagicMomentBlur, value));
    // Remembers that a blur was sent, so that disableScreenBlur() has something to end.
    mBlurOn = true;
}

void QXCameraMagicMomentController::disableScreenBlur()
{
    if (!mBlurOn)
    {
        return;
    }
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentCameraFinished));
    mBlurOn = false;
}
