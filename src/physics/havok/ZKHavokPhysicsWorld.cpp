/*
 * Owns the kit world and its broad phase border and advances them once per unpaused frame. update
 * feeds the timekeeper's values to the monitor and, if time passed, calls processPhysics, which
 * sends the pre-step message, steps the world and runs the post-step listeners. Entities added
 * here carry an extra reference from this class until they are removed, so adds and removes must
 * pair up.
 */
#include "physics/havok/ZKHavokPhysicsWorld.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "physics/havok/IZKHavokPostStepListener.h"
#include "physics/havok/ZKHavokBroadPhaseBorder.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpAgentRegisterUtil.h"
#include "physkit/hkpEntity.h"
#include "physkit/hkpWorld.h"

#include <algorithm>

ZKHavokPhysicsWorld::ZKHavokPhysicsWorld(ZKUTimekeeper& timekeeper, IZKUMessageHandler& handler)
    : mTimekeeper(timekeeper), mHandler(handler)
{
    hkpWorldCinfo info;
    info.m_gravity = {0.0f, -9.8f, 0.0f, 0.0f};
    info.setBroadPhaseWorldSize(kBroadPhaseWorldSize);
    info.m_collisionTolerance = kCollisionTolerance;
    info.m_broadPhaseBorderBehaviour = hkpWorldCinfo::BROADPHASE_BORDER_ASSERT;
    info.setupSolverInfo(hkpWorldCinfo::SOLVER_TYPE_4ITERS_MEDIUM);
    info.m_contactPointGeneration = hkpWorldCinfo::CONTACT_POINT_REJECT_MANY;
    info.m_simulationType = hkpWorldCinfo::SIMULATION_TYPE_CONTINUOUS;
    mpWorld = new hkpWorld(info);
    mpBorder = new ZKHavokBroadPhaseBorder(mpWorld, handler);
    mpWorld->setBroadPhaseBorder(mpBorder);
    // Registered before any entity can be added, as the kit needs its collision agents to handle
    // pairs of shapes.
    hkpAgentRegisterUtil::registerAllAgents(mpWorld);
    mMonitor.setLocalPhysicsTimeStep(kFixedStep);
}

ZKHavokPhysicsWorld::~ZKHavokPhysicsWorld()
{
    // Another world may have become the singleton since, and it must stay.
    if (sManager == this)
    {
        sManager = nullptr;
    }
    // The border is detached before the world is released, and our own reference on it goes last.
    mpWorld->setBroadPhaseBorder(nullptr);
    mpWorld->removeReference();
    mpBorder->removeReference();
}

void ZKHavokPhysicsWorld::update()
{
    mMonitor.updateTimers(mTimekeeper.getGameTime(), mTimekeeper.getFrameDeltaInSeconds());
    // A paused frame has no game time: no step, and nothing divides by its zero length.
    if (mMonitor.getSecondsPassed() > 0.0f)
    {
        processPhysics();
    }
}

void ZKHavokPhysicsWorld::processPhysics()
{
    ZKUMessage const preStep(ZKUMsg::PrePhysicsSimStep);
    mHandler.dispatchMessage(preStep);
    // The step ignores the frame's length: a frame of 0.1 s still advances the world by 1/30 s.
    mpWorld->stepDeltaTime(kFixedStep);
    // A listener may remove itself or another while they run; the copy keeps its capacity.
    mRunningListeners.assign(mPostStepListeners.begin(), mPostStepListeners.end());
    for (IZKHavokPostStepListener* listener : mRunningListeners)
    {
        // Looks the listener up in the live list before calling it: if A removes B during its
        // postStep, B is skipped even if already destroyed. A listener added during the run waits
        // for the next step.
        if (std::find(mPostStepListeners.begin(), mPostStepListeners.end(), listener) !=
            mPostStepListeners.end())
        {
            listener->postStep();
        }
    }
}

void ZKHavokPhysicsWorld::addPhysicsEntity(hkpEntity* entity)
{
    if (entity == nullptr)
    {
        return;
    }
    mpWorld->addEntity(entity, HK_ENTITY_ACTIVATION_DO_ACTIVATE);
    entity->addReference();
}

void ZKHavokPhysicsWorld::removePhysicsEntity(hkpEntity* entity)
{
    if (entity == nullptr)
    {
        return;
    }
    // Gives back the reference taken in addPhysicsEntity. The world still holds its own at this
    // point, which keeps the entity alive for the removal below.
    entity->removeReference();
    mpWorld->removeEntity(entity);
}

ZKUVector3 ZKHavokPhysicsWorld::getGlobalGravity() const
{
    return ZKHavokUtil::toEngine(mpWorld->getGravity());
}

void ZKHavokPhysicsWorld::updateCollisionFilterOnEntity(hkpEntity* entity)
{
    if (entity != nullptr)
    {
        // Filter info changed on a body in the world reaches its existing pairs through this call.
        mpWorld->updateCollisionFilterOnEntity(entity, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                                               HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
    }
}

void ZKHavokPhysicsWorld::addPostStepListener(IZKHavokPostStepListener* listener)
{
    // Listeners run in the order they were added, and one added twice runs twice per step.
    mPostStepListeners.push_back(listener);
}

void ZKHavokPhysicsWorld::removePostStepListener(IZKHavokPostStepListener* listener)
{
    // Takes out every entry of the listener, so one call undoes repeated adds; an unknown listener
    // changes nothing.
    mPostStepListeners.erase(std::remove(mPostStepListeners.begin(), mPostStepListeners.end(), listener),
                             mPostStepListeners.end());
}
