#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/ZKController.h"
#include "entity/ZKGroundFinder.h"

#include <vector>

class IZKComparison;
class IZKImpulseGenerator;
class IZKPhysicsComponent;
class IZKUpdateableActivator;
class ZKEntityProximityController;
class ZKTimedUpdate;

// A toy that plays by itself: at each proximity check it hops away from the nearest watched entity
// in its band (only on the ground unless it may fly), announcing each hop with
// "SmartBallReactionOccurred" and playing its activators; with nothing near it stops dead. Once it
// has lain longer than its time-out it does nothing until "ResetBall".
class QXSmartBallController : public ZKController
{
public:
    // How far below its bottom the ball still counts as lying on the ground.
    static constexpr float kGroundTolerance = 0.1f;

    using Activators = std::vector<IZKUpdateableActivator*, ZKAllocator<IZKUpdateableActivator*, static_cast<eAllocBucket>(49)>>;

    struct Parts
    {
        ZKTimedUpdate* blockingTimer;
        ZKEntityProximityController* proximity;
        IZKImpulseGenerator* impulses;
        IZKComparison* lyingTimeout;
        Activators activators;
    };

    // Takes ownership of every part.
    QXSmartBallController(IZKUMessageHandler& bus, unsigned int id, IZKWorldRayCast const& rayCast,
                          ZKEntityHandle const& ball, Parts parts, bool allowFlying);
    ~QXSmartBallController() override;
    QXSmartBallController(QXSmartBallController const&) = delete;
    QXSmartBallController& operator=(QXSmartBallController const&) = delete;

    void update() override;
    bool isReacting() const { return mReacting; }

private:
    bool mayHop(IZKEntity const& ball) const;
    void react(IZKEntity const& ball, IZKEntity const& entity);
    void endReaction();

    IZKUMessageHandler& mBus;
    ZKGroundFinder mGroundFinder;
    ZKEntityHandle mBall;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    Parts mParts;
    ZKUGUIDMessage mReactionMessage;
    bool mReacting = false;
    bool mAllowFlying;
    float mHalfHeight = 0.0f;
};
