/*
 * Matches each pointer's pick with its motion by index and turns those that move over this entity
 * into sound messages. update() does the filtering and handleStrum() fills and sends one map that
 * is reused for all strums.
 */
#include "game/entity/world/QXHarpController.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "input/ZKCursorMotionInfo.h"
#include "input/ZKCursorMotionInfoContainer.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto kStrumBucket = static_cast<eAllocBucket>(13);
}

QXHarpController::QXHarpController(IZKUMessageHandler& bus, unsigned int id, unsigned int entityGUID,
                                   std::span<ZKRayPickOutput const> picks, ZKCursorMotionInfoContainer const& motions)
    : ZKController(bus, id), mBus(bus), mStrum(ZKPropertyMapFactory().createPropertyMap(kStrumBucket)),
      mEntityGUID(entityGUID), mPicks(picks), mMotions(motions)
{
    // The GUID is the same for every strum, so it is set once here; handleStrum() rewrites the
    // other entries each time.
    mStrum->setProperty(kGUIDToken, entityGUID, kStrumBucket);
}

void QXHarpController::update()
{
    // Taking the shorter length keeps the index valid in both: three picks and two motions give
    // two pointers.
    unsigned long const pointers = std::min<unsigned long>(mPicks.size(), mMotions.size());
    for (unsigned long i = 0; i < pointers; ++i)
    {
        ZKCursorMotionInfo const& motion = mMotions.get(i);
        // The absolute value lets a negative speed through as well. A speed of -0.2 passes and is
        // sent as -0.2, while 0.005 counts as rest.
        if (std::fabs(motion.speed) > kEpsilon && mPicks[i].entity.getGUID() == mEntityGUID)
        {
            handleStrum(mPicks[i], motion);
        }
    }
}

void QXHarpController::handleStrum(ZKRayPickOutput const& pick, ZKCursorMotionInfo const& motion)
{
    // Combines the two inputs: the orientation comes from the motion and the position from the
    // pick.
    ZKUTransform click;
    click.setOrientation(motion.direction);
    click.setTranslation(pick.position);
    mStrum->setProperty(kSwipeMagnitudeToken, motion.speed, kStrumBucket);
    mStrum->setProperty(kClickTransformToken, click, kStrumBucket);
    mStrum->setProperty(kSoundSurfaceTypeToken, static_cast<eZKSoundSurfaceType>(pick.surfaceSound), kStrumBucket);
    // Two pointers may strum in one update and share this map, so a receiver that holds on to it
    // would see the later strum's values.
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SoundImpact, mStrum));
}
