/*
 * Drives a ball's reactions from update(): the lying time-out and the blocking timer decide
 * whether a check is due, then the proximity controller names the closest entity. With one near
 * and a hop allowed, react() runs; with none, endReaction() does. mReacting records that the
 * activators are switched on, so they are activated and deactivated once per reaction, however
 * many hops it has.
 */
#include "game/entity/world/QXSmartBallController.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "game/app/registry/QXMessageTypes.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/IZKImpulseGenerator.h"
#include "logic/rules/IZKUpdateableActivator.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "resource/timing/ZKTimedUpdate.h"

QXSmartBallController::QXSmartBallController(IZKUMessageHandler& bus, unsigned int id,
                                             IZKWorldRayCast const& rayCast, ZKEntityHandle const& ball, Parts parts,
                                             bool allowFlying)
    : ZKController(bus, id), mBus(bus), mGroundFinder(rayCast), mBall(ball), mParts(std::move(parts)),
      mReactionMessage(QXMessageTypes::SmartBallReactionOccurred, ball.getGUID()), mAllowFlying(allowFlying)
{
    // Without an entity or a physics component mPhysics stays null; the ball then gets no
    // impulses, though its reactions are still announced.
    if (IZKEntity const* const entity = mBall.getConst())
    {
        mPhysics = entity->getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken, nullptr);
    }
    if (mPhysics && mPhysics->getScenePhysics() != nullptr)
    {
        mHalfHeight = mPhysics->getScenePhysics()->getAABBHalfExtents().y;
    }
}

QXSmartBallController::~QXSmartBallController()
{
    for (IZKUpdateableActivator* const activator : mParts.activators)
    {
        delete activator;
    }
    delete mParts.impulses;
    delete mParts.proximity;
    delete mParts.blockingTimer;
    delete mParts.lyingTimeout;
}

void QXSmartBallController::update()
{
    // While the time-out comparison is false the timer is neither asked nor reset, and a running
    // reaction is left as it is.
    if (!mParts.lyingTimeout->compare() || !mParts.blockingTimer->isDue())
    {
        return;
    }
    mParts.blockingTimer->reset();
    // The proximity controller is updated from here, and that has to come before asking it for the
    // closest entity.
    mParts.proximity->update();
    ZKEntityHandle closest = mParts.proximity->getClosestEntity();
    IZKEntity const* const entity = closest.getConst();
    IZKEntity const* const ball = mBall.getConst();
    if (entity == nullptr || ball == nullptr)
    {
        endReaction();
    }
    else if (mayHop(*ball))
    {
        react(*ball, *entity);
    }
}

bool QXSmartBallController::mayHop(IZKEntity const& ball) const
{
    // A ball at rest has its centre exactly its half height above the ground: the probe reaches a
    // little further, or a resting ball would never count as on the ground.
    return mAllowFlying || mGroundFinder.isOnGround(ball.getWorldTranslation(), mHalfHeight + kGroundTolerance);
}

void QXSmartBallController::react(IZKEntity const& ball, IZKEntity const& entity)
{
    if (!mReacting)
    {
        for (IZKUpdateableActivator* const activator : mParts.activators)
        {
            activator->activate();
        }
        mReacting = true;
    }
    // Points from the ball to the entity, and the generator makes the impulse from it. A ball at
    // (1, 0, 0) and an entity at (3, 0, 0) give (1, 0, 0) once normalised.
    ZKUVector3 direction = entity.getWorldTranslation() - ball.getWorldTranslation();
    direction.safeNormalize();
    if (mPhysics)
    {
        mPhysics->applyImpulse(mParts.impulses->generate(direction));
    }
    mBus.dispatchMessage(mReactionMessage);
    for (IZKUpdateableActivator* const activator : mParts.activators)
    {
        activator->update();
    }
}

void QXSmartBallController::endReaction()
{
    // Braking is tied to a running reaction, so a ball moved by something else is not stopped at
    // each check with nothing near.
    if (mReacting)
    {
        if (mPhysics)
        {
            ZKUVector3 velocity;
            mPhysics->getLinearVelocity(velocity);
            // A velocity of (2, 0, -1) is answered with an impulse of (-2, 0, 1).
            mPhysics->applyImpulse(-velocity);
        }
        for (IZKUpdateableActivator* const activator : mParts.activators)
        {
            activator->deactivate();
        }
    }
    mReacting = false;
}
