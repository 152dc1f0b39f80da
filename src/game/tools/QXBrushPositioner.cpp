/*
 * Turns the pointer into a brush pose. An update picks the target, lets the decider choose a spot
 * on it or in front of the camera, has the applier move the brush's transform there, and then
 * stores the outcome in the shared brush state. The target is held both in that state and in the
 * ray picker, and setTargetEntity changes the two together.
 */
#include "game/tools/QXBrushPositioner.h"

#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/render/IZKEntityRayPickerFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXBrushState.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureManipulator.h"

QXBrushPositioner::QXBrushPositioner(QXBrushState& brush, IIALInputState const& state,
                                     QXClosestEntityUnderCursorFinder const& finder, IZKRCameraMgr const& cameras,
                                     IZKEntityRayPickerFactory const& pickers, IZKUTimekeeper const& time)
    : mpPicker(pickers.createRayPicker(kCollisionLayerAll)), mBrush(brush), mState(state), mTime(time),
      mFinder(finder), mDecider(cameras), mApplier(time, cameras)
{
    mOperators.push_back(&mGroomable);
}

void QXBrushPositioner::activate()
{
    if (mpPicker)
    {
        // The picker is cleared here but mBrush.target is not. That target has to be null by now
        // as well, because setTargetEntity returns early on an unchanged target and would leave
        // the picker without one.
        mpPicker->setTargetEntity(nullptr);
    }
    mApplier.resetFudgeRot();
}

void QXBrushPositioner::setTargetEntity(IZKEntity* candidate)
{
    // An entity whose groomable property is missing or false becomes null, so the current target
    // is dropped rather than kept.
    IZKEntity* const target = candidate != nullptr && candidate->getBool(kGroomableToken, false) ? candidate : nullptr;
    if (target == mBrush.target)
    {
        return;
    }
    if (mpPicker)
    {
        mpPicker->setTargetEntity(target);
    }
    mBrush.target = target;
}

void QXBrushPositioner::update()
{
    // The target comes first: both the ray test and the sensitivity lookup below work on it.
    setTargetEntity(mFinder.getClosest(mOperators));
    ZKUCoord2D pointer;
    mState.getPointerPosition(pointer.x, pointer.y);
    QXBrushDestinationDecider::BrushDestinationResult result;
    // Without a picker there is nothing to rest on.
    if (mpPicker)
    {
        mDecider.decideBrushDestination(pointer, mBrush.actionHeld, *mpPicker, result);
    }
    else
    {
        mDecider.positionBrushOnScreen(pointer, result);
    }
    ZKUVector3 position;
    ZKUVector3 normal;
    bool touching = false;
    // The applier fills in position, normal and touching, and the brush state records these
    // instead of the decider's raw result. The texture coordinate goes to the state as decided.
    mApplier.positionBrushForDesiredPosition(mBrush.transform, result.position, result.normal, result.hit, mBrush,
                                             position, normal, touching);
    mBrush.updateBrushState(position, normal, touching, result.textureCoordinate,
                            readSensitivity(result.textureCoordinate), mTime);
}

ZKUColor QXBrushPositioner::readSensitivity(ZKUVector2 const& uv) const
{
    ZKUColor colour(0.0f, 0.0f, 0.0f, 0.0f);
    if (mBrush.target == nullptr)
    {
        return colour;
    }
    auto const* const map = mBrush.target->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kSensitivityMapToken);
    // A null entry or a texture of another class gives null here, so the colour stays zero.
    auto* const texture = map != nullptr ? dynamic_cast<ZKRTexture*>(map->get()) : nullptr;
    if (texture != nullptr)
    {
        ZKRTextureManipulator manipulator(*texture);
        manipulator.lock();
        colour = manipulator.getColorValue(uv);
    }
    return colour;
}
