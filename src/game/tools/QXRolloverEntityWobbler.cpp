/*
 * Checks the pointer's speed at each update, then asks the finder for a hit that the collected
 * operators accept, and hands that hit's entity to the mesh modifier if it carries the marker
 * property.
 */
#include "game/tools/QXRolloverEntityWobbler.h"

#include "entity/IZKEntity.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/ZKCursorMotionInfo.h"
#include "physics/ZKRayPickOutput.h"

#include <utility>

QXRolloverEntityWobbler::QXRolloverEntityWobbler(ZKCursorMotionInfo const& motion,
                                                 IZKRayPickOutputFinder const& finder,
                                                 ZKEntityMeshTransformModifier& modifier, float factor)
    : mMotion(motion), mModifier(modifier), mFinder(finder), mFactor(factor)
{
}

void QXRolloverEntityWobbler::addRayPickAccepter(IZKRayPickOutputOperator* op)
{
    // The pointer is used in later updates, so op must live as long as the wobbler is updated.
    mOperators.push_back(op);
}

void QXRolloverEntityWobbler::update()
{
    // Exactly 10000 is still too slow. Testing the speed first spares slow updates the search
    // through the hits.
    if (mMotion.speed <= kMinimumSpeed)
    {
        return;
    }
    ZKRayPickOutput const* const pick = mFinder.findRayPickOutput(mOperators);
    IZKEntity const* const entity = pick != nullptr ? pick->entity.getConst() : nullptr;
    // Only the presence of the marker counts; its value is not looked at.
    if (entity != nullptr && std::as_const(*entity)[kRolloverMeshTransformModifiedToken].getBaseValue() != nullptr)
    {
        // With a factor of 0.001, a speed of 20000 passes an amount of 20.
        mModifier.updateModificationAmount(*entity, mFactor * mMotion.speed, mMotion.direction);
    }
}
