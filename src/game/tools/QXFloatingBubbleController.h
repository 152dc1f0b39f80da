#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "entity/ZKController.h"
#include "resource/ZKRandomTimeInterval.h"

#include <memory>

class IZKPhysicsComponent;
class IZKUTimekeeper;

// A soap bubble's drift: at random intervals it picks a new random direction, and every frame it
// pushes the bubble's body along it by the force times the frame's time. Its inner controller
// (the bubble's anti-gravity) lives and dies with it.
class QXFloatingBubbleController : public ZKController
{
public:
    QXFloatingBubbleController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& bubble,
                               ZKURefCountedPtr<IZKPhysicsComponent> physics, ZKRandomTimeInterval const& interval,
                               float forceMagnitude, IZKController* inner, IZKUTimekeeper const& time);

    void update() override;
    // Uniform in [-1, 1].
    float getRandomFloat() const;

private:
    ZKEntityHandle mBubble;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    ZKRandomTimeInterval mInterval;
    float mForceMagnitude;
    ZKUVector3 mForce;
    std::unique_ptr<IZKController> mInner;
    IZKUTimekeeper const& mTime;
    ZKURandom mRandom;
};
