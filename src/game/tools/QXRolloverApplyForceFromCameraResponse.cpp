/*
 * Turns the pointer's screen position into a world direction and applies an impulse along it to
 * the picked entity's physics component. The strength is looked up again at each response, through
 * a reference into the map that the constructor binds.
 */
#include "game/tools/QXRolloverApplyForceFromCameraResponse.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUVector3.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

// mScale refers to the value inside the map, so the map and that property must outlive the
// response.
QXRolloverApplyForceFromCameraResponse::QXRolloverApplyForceFromCameraResponse(IZKRCameraMgr const& cameras,
                                                                               IZKUTimekeeper const& time,
                                                                               IIALInputState const& state,
                                                                               IZKPropertyMap& map)
    : mDirections(cameras), mTime(time), mState(state),
      mScale(map.getPropertyWithAdd<float>(kImpulseScaleToken, 1.0f, kAllocBucketGeneral))
{
}

void QXRolloverApplyForceFromCameraResponse::doResponse(ZKRayPickOutput& pick)
{
    IZKEntity* const entity = pick.entity.operator->();
    auto const* const physics =
        entity != nullptr ? entity->getPropertyPointerConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken)
                          : nullptr;
    // Ends here for a missing entity, an entity without the physics property, and a property that
    // holds a null component.
    if (physics == nullptr || !*physics)
    {
        return;
    }
    ZKUCoord2D screen;
    mState.getPointerPosition(screen.x, screen.y);
    // Starts as straight ahead in camera space; the conversion rewrites it in place for the
    // pointer's screen point.
    ZKUVector3 direction(0.0f, 0.0f, -1.0f);
    // The impulse is scaled by the frame time, so a response in each frame adds up alike at
    // different frame rates: with a scale of 30, 30 frames of 1/30 s give 1 each and 60 frames of
    // 1/60 s give 0.5 each.
    mDirections.convertCameraToWorldDirection(direction, screen);
    (*physics)->applyImpulse(direction * (mScale * mTime.getFrameDeltaInSeconds()));
}
