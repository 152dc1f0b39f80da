#include "ai/JVREnvironmentalAnalysisController.h"

#include "core/message/ZKUMessage.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <numbers>

namespace
{
bool const kJVREnvironmentNotMoving = false;

// The sampler compares rises with the tangent of its steep angle; an obtuse angle (the steep
// angle is given as 2.6) would give a negative tangent that calls level ground steep, so it counts
// from the other side: 2.6 rad is a slope of about 31 degrees.
float jvrEnvironmentAcuteAngle(float angle)
{
    return angle > std::numbers::pi_v<float> / 2.0f ? std::numbers::pi_v<float> - angle : angle;
}
} // namespace

JVREnvironmentalAnalysisController::JVREnvironmentalAnalysisController(
    IZKUTimekeeper const& time, ZKEntityHandle const& entity, IZKPropertyMap const& variableTable,
    IZKUMessageHandler& handler, hkpWorld& world, IZKEntityMgr const& entities)
    : mTime(time), mEntity(entity), mHandler(handler),
      mSampler(world, entities, kStartDistance, kProbeHeight, kStepLength, kRange, kSlopeAngle,
               jvrEnvironmentAcuteAngle(kSteepAngle)),
      mCurrentlyMoving(variableTable.getBool(kCurrentlyMovingToken, kJVREnvironmentNotMoving))
{
}

void JVREnvironmentalAnalysisController::update()
{
    if (mCooldown > 0.0f || mSamplingTimer > 0.0f || !mCurrentlyMoving)
    {
        float const dt = mTime.getFrameDeltaInSeconds();
        mCooldown -= dt;
        mSamplingTimer -= dt;
        return;
    }
    IZKEntity const* const animal = mEntity.getConst();
    if (animal == nullptr)
    {
        return;
    }
    ZKUTransform const& world = animal->getWorldTransform();
    ZKUVector3 facing;
    world.getAxisForward(facing);
    if (mSampler.update(world.getTranslation(), facing) && environmentChanging())
    {
        mHandler.dispatchTargetedMessage(mEntity.getGUID(), ZKUMessage(ZKUMsg::ApproachingTerrtainVertDown));
        mCooldown = kCooldown;
    }
    mSamplingTimer = kSamplingPeriod;
}

bool JVREnvironmentalAnalysisController::environmentChanging() const
{
    for (int i = 0; i < 2; ++i)
    {
        int const slope = mSampler.getSurfaceProbe(i).slopeType;
        if (slope != kSlopeNoGround && slope != kSlopeLevel)
        {
            return true;
        }
    }
    return false;
}
