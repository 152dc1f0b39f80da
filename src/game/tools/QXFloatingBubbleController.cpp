/*
 * Keeps one force vector between frames: update() redraws it when the interval has passed and
 * otherwise goes on applying the old one.
 */
#include "game/tools/QXFloatingBubbleController.h"

#include "core/math/IZKUTimekeeper.h"
#include "physics/IZKPhysicsComponent.h"

QXFloatingBubbleController::QXFloatingBubbleController(IZKUMessageHandler& bus, unsigned int id,
                                                       ZKEntityHandle const& bubble,
                                                       ZKURefCountedPtr<IZKPhysicsComponent> physics,
                                                       ZKRandomTimeInterval const& interval, float forceMagnitude,
                                                       IZKController* inner, IZKUTimekeeper const& time)
    : ZKController(bus, id), mBubble(bubble), mPhysics(std::move(physics)), mInterval(interval),
      mForceMagnitude(forceMagnitude), mInner(inner), mTime(time)
{
}

float QXFloatingBubbleController::getRandomFloat() const
{
    return mRandom.getRandomFloat(-1.0f, 1.0f);
}

void QXFloatingBubbleController::update()
{
    if (mInterval.intervalHasPassedSinceLastCheck())
    {
        // Each axis is drawn independently, and normalizing then removes the random length, so
        // that mForceMagnitude alone sets the strength.
        ZKUVector3 direction(getRandomFloat(), getRandomFloat(), getRandomFloat());
        direction.safeNormalize();
        mForce = direction * mForceMagnitude;
    }
    // The body's impulse replaces its velocity: a zero force must not stop the bubble.
    if (mPhysics && !mForce.isPreciselyZero())
    {
        // Scaling by the frame time keeps the push independent of the frame rate: a force of 0.5
        // over a frame of 0.02 s gives an impulse of 0.01.
        mPhysics->applyImpulse(mForce * mTime.getFrameDeltaInSeconds());
    }
}
