/*
 * Drives a Bullet dynamics world and keeps counted references on the bodies, phantoms, constraints
 * and actions in it. A step applies actions, moves keyframed bodies, drives motors, lets Bullet
 * detect, report and solve contacts, reads the results back and calls the listeners. While
 * m_simulating is set, changes to those lists wait in queues; flushPending carries them out before
 * phantoms are refreshed and the border is checked. The collision filter is asked when pairs are
 * found and again before each contact test. Methods ending in Now act at once and must not run
 * inside a step.
 */
#include "physkit/hkpWorld.h"

#include "physkit/hkError.h"
#include "physkit/hkpBroadPhaseBorder.h"
#include "physkit/hkpBullet.h"
#include "physkit/hkpCdBodyPairCollector.h"
#include "physkit/hkpCdPointCollector.h"
#include "physkit/hkpClosestRayHitCollector.h"
#include "physkit/hkpCollidableQuery.h"
#include "physkit/hkpConstraintData.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpAction.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpCollisionFilter.h"
#include "physkit/hkpFinite.h"
#include "physkit/hkpPairAlgorithmCache.h"
#include "physkit/hkpPhantom.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShapeRayCastOutput.h"
#include "physkit/hkpWorldPostSimulationListener.h"
#include "physkit/hkpWorldRayCastInput.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr int kWorldReport = 0x6B574F52;
// Below the distance the contact reporter gives rejected points, so the solver skips them.
constexpr btScalar kContactProcessingThreshold = 1e18f;

// Bullet's broad-phase proxies carry their collision object as an untyped pointer. The callers
// below also handle a null owner.
hkpWorldObject const* ownerOf(void const* clientObject)
{
    return hkpWorldObject::fromBullet(static_cast<btCollisionObject const*>(clientObject));
}

// Pairs the filter forbids never reach the narrow phase.
struct BroadPhaseFilter : btOverlapFilterCallback
{
    hkpWorld const* world = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        hkpWorldObject const* objectA = ownerOf(a->m_clientObject);
        hkpWorldObject const* objectB = ownerOf(b->m_clientObject);
        return objectA && objectB && world->isCollisionEnabled(*objectA, *objectB);
    }
};

// Pairs are filtered again before each contact test, so a pair whose filter info changed since
// it was found loses its contacts at once. A pair whose contacts the listeners rejected gets no
// response: the sweep of a fast body passes it by, as the solver does.
class Dispatcher : public btCollisionDispatcher
{
public:
    Dispatcher(btCollisionConfiguration* configuration, hkpWorld const* world, hkpContactReporter const& contacts)
        : btCollisionDispatcher(configuration), m_world(world), m_contacts(contacts)
    {
        // Bullet takes a plain function pointer here, so nearCallback is static and gets back to
        // m_world by casting the dispatcher it is handed.
        setNearCallback(&Dispatcher::nearCallback);
    }

    bool needsResponse(btCollisionObject const* body0, btCollisionObject const* body1) override
    {
        return !m_contacts.rejectsPair(body0, body1) && btCollisionDispatcher::needsResponse(body0, body1);
    }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, btDispatcherInfo const& info)
    {
        hkpWorld const* world = static_cast<Dispatcher&>(dispatcher).m_world;
        hkpWorldObject const* a = ownerOf(pair.m_pProxy0->m_clientObject);
        hkpWorldObject const* b = ownerOf(pair.m_pProxy1->m_clientObject);
        if (a && b && world->isCollisionEnabled(*a, *b))
        {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // A pair gets its algorithm at its first narrow-phase test; one without an algorithm has
        // no contacts to clear.
        if (!pair.m_algorithm)
            return;
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        // The manifolds are emptied but not released, as they still belong to the pair's
        // algorithm. If the filter allows the pair again, the same algorithm can fill them.
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
    }

    hkpWorld const* m_world;
    hkpContactReporter const& m_contacts;
};

// Hands the simulation's ray hits to a kit collector.
struct RayCallback : btCollisionWorld::RayResultCallback
{
    RayCallback(hkpWorld const& world, hkUint32 filterInfo, hkpRayHitCollector& collector)
        : m_world(world), m_filterInfo(filterInfo), m_collector(collector)
    {
        // Bullet skips hits beyond this fraction, so a collector that already holds a near hit
        // cuts the search short from the start.
        m_closestHitFraction = collector.m_earlyOutHitFraction;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        hkpWorldObject const* object = ownerOf(proxy->m_clientObject);
        // Phantoms are passed over: a ray reports entities alone. Without a filter, every entity
        // is a candidate.
        if (!object || object->getObjectType() != hkpWorldObject::OBJECT_ENTITY)
            return false;
        auto const* filter = m_world.getCollisionFilter();
        return !filter || filter->isCollisionEnabled(m_filterInfo, object->getCollidable()->getCollisionFilterInfo());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        hkpWorldObject const* object = hkpWorldObject::fromBullet(result.m_collisionObject);
        btVector3 normal = result.m_hitNormalLocal;
        // Some shapes hand over the normal in the object's frame; turning it by the object's
        // rotation gives the collector a world normal in both cases.
        if (!normalInWorldSpace)
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        hkpShapeRayCastOutput hit;
        hit.m_hitFraction = result.m_hitFraction;
        hit.m_normal = hkpFromBullet(normal.normalized());
        m_collisionObject = result.m_collisionObject;
        m_collector.addRayHit(*object->getCollidable(), hit);
        // The collector decides how far the search still goes. If it lowers its early-out to 0.3,
        // Bullet drops a later hit at 0.5; if it leaves the value at 1, hits go on arriving in no
        // fixed order of distance.
        m_closestHitFraction = m_collector.m_earlyOutHitFraction;
        return m_closestHitFraction;
    }

    hkpWorld const& m_world;
    hkUint32 m_filterInfo;
    hkpRayHitCollector& m_collector;
};
} // namespace

struct hkpWorld::Simulation
{
    // Contacts are reported after the collision detection of a step and before its solver.
    class Dynamics : public btDiscreteDynamicsWorld
    {
    public:
        Dynamics(hkpWorld* world, btDispatcher* dispatcher, btBroadphaseInterface* broadPhase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
            : btDiscreteDynamicsWorld(dispatcher, broadPhase, solver, configuration), m_world(world)
        {
        }

    protected:
        void solveConstraints(btContactSolverInfo& info) override
        {
            // Listeners run here, so a contact they reject is already marked when the solver reads
            // it in the next call.
            m_world->m_contacts.report(*static_cast<btCollisionDispatcher*>(getDispatcher()));
            btDiscreteDynamicsWorld::solveConstraints(info);
        }

    private:
        hkpWorld* m_world;
    };

    explicit Simulation(hkpWorld* world)
        : dispatcher(&configuration, world, world->m_contacts), dynamics(world, &dispatcher, &broadPhase, &solver, &configuration),
          pairs(configuration)
    {
        filter.world = world;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    }

    // Members are built in the order they are declared, and the later ones take the addresses of
    // the earlier: the dispatcher uses the configuration, and dynamics uses the dispatcher, broad
    // phase and solver. Keep this order.
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadPhase;
    btSequentialImpulseConstraintSolver solver;
    Dynamics dynamics;
    BroadPhaseFilter filter;
    hkpPairAlgorithmCache pairs;
};

hkpWorld::hkpWorld(hkpWorldCinfo const& info) : m_info(info), m_simulation(std::make_unique<Simulation>(this))
{
    // A bad gravity is replaced in m_info as well, so the stored settings agree with what Bullet
    // is given below.
    if (!hkpFinite::check(m_info.m_gravity, "gravity"))
        m_info.m_gravity = {};
    m_simulation->dynamics.setGravity(hkpToBullet(m_info.m_gravity));
    btContactSolverInfo& solverInfo = m_simulation->dynamics.getSolverInfo();
    // At least one solver pass is made: a setting of 0 or -3 becomes 1.
    solverInfo.m_numIterations = std::max(1, m_info.m_solverIterations);
    solverInfo.m_tau = m_info.m_solverTau;
    solverInfo.m_damping = m_info.m_solverDamp;
    m_collisionInput.m_tolerance = m_info.m_collisionTolerance;
}

hkpWorld::~hkpWorld()
{
    // Queued work is finished first, so that objects still waiting to enter are in the lists the
    // loops below empty. Actions and constraints go before the bodies they refer to. Each loop
    // ends because each call takes the last element out of its list.
    flushPending();
    while (!m_actions.empty())
        removeActionNow(m_actions.back());
    while (!m_constraints.empty())
        removeConstraintNow(m_constraints.back());
    while (!m_phantoms.empty())
        removePhantomNow(m_phantoms.back());
    while (!m_bodies.empty())
        removeNow(m_bodies.back());
    setBroadPhaseBorder(nullptr);
    if (m_filter)
        m_filter->removeReference();
}

hkpEntity* hkpWorld::addEntity(hkpEntity* entity, hkpEntityActivation activation)
{
    if (!entity || entity->getWorld())
    {
        hkError::report(kWorldReport, "an entity that is missing or already in a world was added");
        return nullptr;
    }
    // Every entity is treated as an hkpRigidBody without a check, so no other kind of entity may
    // be passed in.
    auto* body = static_cast<hkpRigidBody*>(entity);
    body->addReference();
    // The world is set even when the add is queued. A second add in the same step is thus refused,
    // a removal is accepted, and a constraint may already name this body.
    body->setWorld(this);
    if (m_simulating)
        m_pendingAdds.emplace_back(body, activation);
    else
        addNow(body, activation);
    return entity;
}

bool hkpWorld::removeEntity(hkpEntity* entity)
{
    if (!entity || entity->getWorld() != this)
    {
        hkError::report(kWorldReport, "an entity that is not in this world was removed");
        return false;
    }
    auto* body = static_cast<hkpRigidBody*>(entity);
    if (m_simulating)
    {
        // The body keeps its world until the flush, so a second request in the same step passes
        // the test above. Listing it once keeps removeNow from running twice and giving back one
        // reference too many.
        if (std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), body) == m_pendingRemovals.end())
            m_pendingRemovals.push_back(body);
        return true;
    }
    removeNow(body);
    return true;
}

void hkpWorld::addNow(hkpRigidBody* body, hkpEntityActivation activation)
{
    body->getBulletBody()->setContactProcessingThreshold(kContactProcessingThreshold);
    m_simulation->dynamics.addRigidBody(body->getBulletBody());
    m_bodies.push_back(body);
    if (activation == HK_ENTITY_ACTIVATION_DO_ACTIVATE)
        body->activate();
}

void hkpWorld::removeNow(hkpRigidBody* body)
{
    // A body still in the queue has reached neither Bullet nor m_bodies, so taking out its entry
    // and giving back the reference is all it needs.
    auto pending = std::find_if(m_pendingAdds.begin(), m_pendingAdds.end(),
                                [body](auto const& add) { return add.first == body; });
    if (pending != m_pendingAdds.end())
        m_pendingAdds.erase(pending);
    else
    {
        // Loops over copies, since removing an action or constraint edits the list itself. Both
        // kinds go while the body is still in Bullet's world, because Bullet constraints point at
        // its body.
        for (hkpAction* action : std::vector<hkpAction*>(m_actions))
            if (action->actsOn(body))
                removeActionNow(action);
        for (hkpConstraintInstance* constraint : std::vector<hkpConstraintInstance*>(m_constraints))
            if (constraint->getEntityA() == body || constraint->getEntityB() == body)
                removeConstraintNow(constraint);
        // The contact records, the pair cache and the phantoms' overlap lists refer to this body
        // by pointer and must let go before its reference is dropped below.
        m_contacts.forgetBody(body);
        m_simulation->pairs.forgetCollidable(body->getCollidable());
        for (hkpPhantom* phantom : m_phantoms)
            phantom->forgetCollidable(body->getCollidable());
        m_pendingRefilters.erase(std::remove(m_pendingRefilters.begin(), m_pendingRefilters.end(), body),
                                 m_pendingRefilters.end());
        m_simulation->dynamics.removeRigidBody(body->getBulletBody());
        m_bodies.erase(std::find(m_bodies.begin(), m_bodies.end(), body));
        m_outsideBorder.erase(std::remove(m_outsideBorder.begin(), m_outsideBorder.end(), body), m_outsideBorder.end());
    }
    // The world is cleared before the reference is given back, because that may be the last one
    // and free the body.
    body->setWorld(nullptr);
    body->removeReference();
}

hkpPhantom* hkpWorld::addPhantom(hkpPhantom* phantom)
{
    if (!phantom || phantom->getWorld())
    {
        hkError::report(kWorldReport, "a phantom that is missing or already in a world was added");
        return nullptr;
    }
    phantom->addReference();
    phantom->setWorld(this);
    if (m_simulating)
        m_pendingPhantomAdds.push_back(phantom);
    else
    {
        // The phantom is listed and the change noted before its overlaps are worked out, so that
        // query already counts it among the world's phantoms. During a step this work is left to
        // the flush and the refresh after it.
        m_phantoms.push_back(phantom);
        notePhantomsChanged();
        phantom->updateOverlaps();
    }
    return phantom;
}

bool hkpWorld::removePhantom(hkpPhantom* phantom)
{
    if (!phantom || phantom->getWorld() != this)
    {
        hkError::report(kWorldReport, "a phantom that is not in this world was removed");
        return false;
    }
    // Within a step the removal is queued once, for the same reason as in removeEntity: a second
    // entry would give back a second reference.
    if (!m_simulating)
        removePhantomNow(phantom);
    else if (std::find(m_pendingPhantomRemovals.begin(), m_pendingPhantomRemovals.end(), phantom) ==
             m_pendingPhantomRemovals.end())
        m_pendingPhantomRemovals.push_back(phantom);
    return true;
}

void hkpWorld::removePhantomNow(hkpPhantom* phantom)
{
    auto pending = std::find(m_pendingPhantomAdds.begin(), m_pendingPhantomAdds.end(), phantom);
    if (pending != m_pendingPhantomAdds.end())
        m_pendingPhantomAdds.erase(pending);
    else
        m_phantoms.erase(std::find(m_phantoms.begin(), m_phantoms.end(), phantom));
    notePhantomsChanged();
    // Those that list it forget it in world order; their listeners may take phantoms out meanwhile.
    std::vector<hkpPhantom*> listers;
    for (hkpPhantom* other : m_phantoms)
        if (std::find(phantom->getListingPhantoms().begin(), phantom->getListingPhantoms().end(), other) !=
            phantom->getListingPhantoms().end())
            listers.push_back(other);
    // Read after this removal's own note, so a different count later means that a listener changed
    // the phantoms. From then on each lister is looked up before use, as it may have left the
    // world.
    hkUint32 const changes = m_phantomChanges;
    for (hkpPhantom* lister : listers)
        if (m_phantomChanges == changes || holdsPhantom(lister))
            lister->forgetCollidable(phantom->getCollidable());
    // The phantom has left m_phantoms, but its reference is still held, so its collidable stays
    // valid for the cache and for clearing its own overlaps. The reference goes last.
    m_simulation->pairs.forgetCollidable(phantom->getCollidable());
    phantom->clearOverlaps();
    phantom->setWorld(nullptr);
    phantom->removeReference();
}

// Runs the operation now, or in flushPending when a step is running, in the order the requests
// came. The bodies and worlds it names may have changed by then, so a queued operation has to test
// its conditions again.
void hkpWorld::whenNotSimulating(std::function<void()> operation)
{
    if (m_simulating)
        m_pendingOperations.push_back(std::move(operation));
    else
        operation();
}

hkpConstraintInstance* hkpWorld::addConstraint(hkpConstraintInstance* constraint)
{
    // The first entity is required and is used without a null test; a missing second one means the
    // constraint ties the first to the fixed world.
    bool const bodiesHere = constraint && constraint->getEntityA()->getWorld() == this &&
                            (!constraint->getEntityB() || constraint->getEntityB()->getWorld() == this);
    if (!bodiesHere || constraint->getWorld())
    {
        hkError::report(kWorldReport, "a constraint whose bodies are not in this world, or that is in one, was added");
        return nullptr;
    }
    // The reference is taken now, not in the queued operation, so the constraint lives until the
    // flush even if the caller lets go of it.
    constraint->addReference();
    whenNotSimulating([this, constraint] { addConstraintNow(constraint); });
    return constraint;
}

void hkpWorld::addConstraintNow(hkpConstraintInstance* constraint)
{
    // Checked again because removals are flushed before queued operations: a body taken out in the
    // same step is gone by now. The constraint then stays out, and the reference from
    // addConstraint is given back.
    if (constraint->getEntityA()->getWorld() != this ||
        (constraint->getEntityB() && constraint->getEntityB()->getWorld() != this))
    {
        constraint->removeReference();
        return;
    }
    btRigidBody* a = constraint->getRigidBodyA()->getBulletBody();
    // Bullet's constraints need two bodies, so its shared fixed body stands in for a missing
    // second one.
    btRigidBody* b = constraint->getEntityB() ? constraint->getRigidBodyB()->getBulletBody() : &btTypedConstraint::getFixedBody();
    constraint->enterWorld(this, constraint->getData()->createBulletConstraint(*a, *b));
    // The argument true turns off collisions between the two linked bodies.
    m_simulation->dynamics.addConstraint(constraint->getBulletConstraint(), true);
    m_constraints.push_back(constraint);
    constraint->getRigidBodyA()->activate();
}

bool hkpWorld::removeConstraint(hkpConstraintInstance* constraint)
{
    // During a step a constraint may be waiting to enter and have no world yet, so the test is put
    // off to the queued operation. An add followed by a removal runs in that order: the constraint
    // enters and then leaves.
    if (!constraint || (constraint->getWorld() != this && !m_simulating))
    {
        hkError::report(kWorldReport, "a constraint that is not in this world was removed");
        return false;
    }
    whenNotSimulating([this, constraint] {
        if (constraint->getWorld() == this)
            removeConstraintNow(constraint);
    });
    return true;
}

void hkpWorld::removeConstraintNow(hkpConstraintInstance* constraint)
{
    // leaveWorld hands over the Bullet constraint. Bullet's world must drop its pointer before the
    // delete.
    btTypedConstraint* bullet = constraint->leaveWorld();
    m_simulation->dynamics.removeConstraint(bullet);
    delete bullet;
    m_constraints.erase(std::find(m_constraints.begin(), m_constraints.end(), constraint));
    constraint->removeReference();
}

hkpAction* hkpWorld::addAction(hkpAction* action)
{
    if (!action || action->getWorld())
    {
        hkError::report(kWorldReport, "an action that is missing or already in a world was added");
        return nullptr;
    }
    action->addReference();
    action->setWorld(this);
    whenNotSimulating([this, action] {
        // An action added and removed within one step has lost its world by now, so it is not
        // listed. The removal queued after it then just gives back the reference.
        if (action->getWorld() == this)
            m_actions.push_back(action);
    });
    return action;
}

void hkpWorld::removeAction(hkpAction* action)
{
    if (!action || action->getWorld() != this)
    {
        hkError::report(kWorldReport, "an action that is not in this world was removed");
        return;
    }
    // Cleared at once, though the list may change later: the step's loop tests the world before
    // each action, so an action removed by an earlier one is not applied.
    action->setWorld(nullptr);
    whenNotSimulating([this, action] { removeActionNow(action); });
}

void hkpWorld::removeActionNow(hkpAction* action)
{
    auto found = std::find(m_actions.begin(), m_actions.end(), action);
    // The action may be missing from the list, when its add was cancelled in the same step. The
    // reference taken by addAction is given back either way.
    if (found != m_actions.end())
        m_actions.erase(found);
    action->setWorld(nullptr);
    action->removeReference();
}

void hkpWorld::addPhysicsSystem(hkpPhysicsSystem const* system)
{
    // Bodies go first, because addConstraint refuses a constraint whose bodies are not in this
    // world. This holds during a step too, as addEntity sets the world even when it queues.
    for (hkpRigidBody* body : system->getRigidBodies())
        addEntity(body);
    for (hkpConstraintInstance* constraint : system->getConstraints())
        addConstraint(constraint);
    for (hkpAction* action : system->getActions())
        addAction(action);
    for (hkpPhantom* phantom : system->getPhantoms())
        addPhantom(phantom);
}

void hkpWorld::removePhysicsSystem(hkpPhysicsSystem const* system)
{
    // The opposite order to adding. Were a body removed first outside a step, removeNow would take
    // its actions and constraints along, and the calls for those would then report them as not in
    // this world.
    for (hkpPhantom* phantom : system->getPhantoms())
        removePhantom(phantom);
    for (hkpAction* action : system->getActions())
        removeAction(action);
    for (hkpConstraintInstance* constraint : system->getConstraints())
        removeConstraint(constraint);
    for (hkpRigidBody* body : system->getRigidBodies())
        removeEntity(body);
}

hkpStepResult hkpWorld::stepDeltaTime(hkReal deltaTime)
{
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f || m_simulating)
    {
        hkError::report(kWorldReport, "a step was refused: its time is not finite and positive, or a step is running");
        return HK_STEP_RESULT_FAILURE;
    }
    // From here until the flag is cleared, list changes are queued, which lets the loops below run
    // over the lists directly. It also makes a step started from a callback fail.
    m_simulating = true;
    hkStepInfo const stepInfo(m_currentTime, m_currentTime + deltaTime);
    m_applyingActions = true;
    // A copy is walked and each action's world tested, since an action may take out another or
    // itself by removeAction.
    for (hkpAction* action : std::vector<hkpAction*>(m_actions))
        if (action->getWorld() == this)
            action->applyAction(stepInfo);
    m_applyingActions = false;
    for (hkpRigidBody* body : m_bodies)
        if (body->getMotionType() == hkpMotion::MOTION_KEYFRAMED)
            body->integrateKeyframed(deltaTime);
    for (hkpConstraintInstance* constraint : m_constraints)
        if (constraint->getBulletConstraint())
            constraint->getData()->driveMotors(*constraint->getBulletConstraint(), deltaTime);
    // With 0 substeps Bullet takes exactly one step of deltaTime and does not cut time into fixed
    // slices: 1/30 s is one step, not two of 1/60.
    m_simulation->dynamics.stepSimulation(deltaTime, 0, deltaTime);
    // Transforms are read back and speeds capped before the listeners run, so they see the
    // finished state, along with the new time set just below.
    for (hkpRigidBody* body : m_bodies)
        body->syncFromSimulation();
    m_currentTime += deltaTime;
    std::vector<hkpWorldPostSimulationListener*> const listeners = m_postSimulationListeners;
    // A listener may remove others while it runs. The copy keeps the loop valid, and the search
    // skips those no longer registered.
    for (hkpWorldPostSimulationListener* listener : listeners)
        if (std::find(m_postSimulationListeners.begin(), m_postSimulationListeners.end(), listener) !=
            m_postSimulationListeners.end())
            listener->postSimulationCallback(this);
    // The flag must fall before the flush, or operations would queue again. Phantoms are refreshed
    // after it, so they see bodies that came or went in this step. The border check comes last,
    // and its callback can remove a body at once.
    m_simulating = false;
    flushPending();
    refreshPhantoms();
    checkBorder();
    return HK_STEP_RESULT_SUCCESS;
}

void hkpWorld::refreshPhantoms()
{
    // Each refresh reads the sweep while it holds; a listener that moves, adds or removes a phantom
    // has it made again for the rest.
    std::vector<hkpPhantom*> const phantoms = m_phantoms;
    hkUint32 const changes = m_phantomChanges;
    for (hkpPhantom* phantom : phantoms)
    {
        // The search is needed just when the count has moved since the copy was made; until then
        // the copy and the list agree.
        if (m_phantomChanges != changes && !holdsPhantom(phantom))
            continue;
        if (!m_phantomSweep.holds(getPhantomStamp()))
            m_phantomSweep.build(m_phantoms, getPhantomStamp());
        phantom->updateOverlaps();
    }
}

bool hkpWorld::holdsPhantom(hkpPhantom const* phantom) const
{
    return std::find(m_phantoms.begin(), m_phantoms.end(), phantom) != m_phantoms.end();
}

hkpPhantomSweep::Stamp hkpWorld::getPhantomStamp() const
{
    // Two counts make a stamp: one for changes to the phantoms and one for shapes changed in
    // place. If either moves on, the boxes in the sweep may be wrong and it is built again.
    return {m_phantomChanges, hkpShape::getRevision()};
}

void hkpWorld::flushPending()
{
    // Each queue is swapped into a local first, so a callback that queues or cancels something
    // cannot disturb the loop. Adds run before removals: a body added and removed in one step
    // enters, leaves and has its reference given back.
    std::vector<std::pair<hkpRigidBody*, hkpEntityActivation>> adds;
    adds.swap(m_pendingAdds);
    for (auto const& [body, activation] : adds)
        addNow(body, activation);
    std::vector<hkpRigidBody*> removals;
    removals.swap(m_pendingRemovals);
    for (hkpRigidBody* body : removals)
        removeNow(body);
    std::vector<hkpPhantom*> phantomAdds;
    phantomAdds.swap(m_pendingPhantomAdds);
    // Overlaps are not worked out here, unlike in addPhantom; within a step, refreshPhantoms does
    // that for all phantoms right afterwards.
    m_phantoms.insert(m_phantoms.end(), phantomAdds.begin(), phantomAdds.end());
    if (!phantomAdds.empty())
        notePhantomsChanged();
    std::vector<hkpPhantom*> phantomRemovals;
    phantomRemovals.swap(m_pendingPhantomRemovals);
    for (hkpPhantom* phantom : phantomRemovals)
        removePhantomNow(phantom);
    std::vector<std::function<void()>> operations;
    // Constraint and action changes wait until bodies have come and gone, so that addConstraintNow
    // can judge by the bodies' final worlds.
    operations.swap(m_pendingOperations);
    for (auto const& operation : operations)
        operation();
    // Last, because removeNow takes leaving bodies out of this queue; those left in it are still
    // in the world.
    std::vector<hkpRigidBody*> refilters;
    refilters.swap(m_pendingRefilters);
    for (hkpRigidBody* body : refilters)
        refilter(body);
}

void hkpWorld::checkBorder()
{
    btVector3 const min = hkpToBullet(m_info.m_broadPhaseWorldAabb.m_min);
    btVector3 const max = hkpToBullet(m_info.m_broadPhaseWorldAabb.m_max);
    std::vector<hkpRigidBody*> leaving;
    for (hkpRigidBody* body : m_bodies)
    {
        if (body->isFixed())
            continue;
        btBroadphaseProxy const* proxy = body->getBulletBody()->getBroadphaseHandle();
        // Inside means the whole box lies within the border on all three axes: with x from -100 to
        // 100, a box from 99 to 101 counts as outside though it still overlaps.
        bool const inside = TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, min, max) &&
                            proxy->m_aabbMin.x() >= min.x() && proxy->m_aabbMin.y() >= min.y() &&
                            proxy->m_aabbMin.z() >= min.z() && proxy->m_aabbMax.x() <= max.x() &&
                            proxy->m_aabbMax.y() <= max.y() && proxy->m_aabbMax.z() <= max.z();
        // m_outsideBorder remembers who is out, so the callback comes once per crossing, not once
        // per step; a body that returns is forgotten and can be told of again. Bodies are recorded
        // even with no border set, so a border set later does not hear of those already out.
        auto known = std::find(m_outsideBorder.begin(), m_outsideBorder.end(), body);
        if (inside && known != m_outsideBorder.end())
            m_outsideBorder.erase(known);
        else if (!inside && known == m_outsideBorder.end())
        {
            m_outsideBorder.push_back(body);
            leaving.push_back(body);
        }
    }
    // Callbacks wait until the loop is done, since one that removes a body would change m_bodies
    // under it. A body that has since left this world is skipped.
    for (hkpRigidBody* body : leaving)
        if (m_border && body->getWorld() == this)
            m_border->maxPositionExceededCallback(body);
}

void hkpWorld::setGravity(hkVector4 const& gravity)
{
    if (!hkpFinite::check(gravity, "gravity"))
        return;
    m_info.m_gravity = {gravity.x, gravity.y, gravity.z, 0.0f};
    m_simulation->dynamics.setGravity(hkpToBullet(m_info.m_gravity));
    // Bullet hands a new world gravity to active bodies alone, so each moving body is given it
    // here, sleeping ones too. Fixed and keyframed bodies take no gravity.
    for (hkpRigidBody* body : m_bodies)
        if (!body->isFixedOrKeyframed())
            body->getBulletBody()->setGravity(hkpToBullet(m_info.m_gravity));
}

void hkpWorld::setCollisionFilter(hkpCollisionFilter* filter, bool runUpdate, hkpUpdateCollisionFilterOnEntityMode mode,
                                  hkpUpdateCollectionFilterMode collectionMode)
{
    // Taken before the old reference is dropped, so setting the same filter again cannot free it.
    if (filter)
        filter->addReference();
    if (m_filter)
        m_filter->removeReference();
    m_filter = filter;
    if (!runUpdate)
        return;
    for (hkpRigidBody* body : std::vector<hkpRigidBody*>(m_bodies))
        updateCollisionFilterOnEntity(body, mode, collectionMode);
}

void hkpWorld::updateCollisionFilterOnEntity(hkpEntity* entity, hkpUpdateCollisionFilterOnEntityMode,
                                             hkpUpdateCollectionFilterMode)
{
    auto* body = static_cast<hkpRigidBody*>(entity);
    if (!body || body->getWorld() != this)
        return;
    // A body whose add is still queued has a world but is not in m_bodies. It needs no refilter,
    // as its pairs are found when it enters.
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end())
        return;
    if (!m_simulating)
        refilter(body);
    else if (std::find(m_pendingRefilters.begin(), m_pendingRefilters.end(), body) == m_pendingRefilters.end())
        m_pendingRefilters.push_back(body);
}

// The simulation finds a body's pairs anew only when the body enters it, so the body re-enters.
void hkpWorld::refilter(hkpRigidBody* body)
{
    btRigidBody* bullet = body->getBulletBody();
    // Both velocities are read before the body leaves and written back after it enters, so its
    // motion carries on. Unlike removeNow, this leaves the kit's lists, constraints and contact
    // records alone.
    btVector3 const linear = bullet->getLinearVelocity();
    btVector3 const angular = bullet->getAngularVelocity();
    m_simulation->dynamics.removeRigidBody(bullet);
    m_simulation->dynamics.addRigidBody(bullet);
    if (!body->isFixed())
    {
        bullet->setLinearVelocity(linear);
        bullet->setAngularVelocity(angular);
        body->activate();
    }
}

bool hkpWorld::isCollisionEnabled(hkpWorldObject const& a, hkpWorldObject const& b) const
{
    // Without a filter, all pairs collide. Both the broad-phase filter and the dispatcher ask
    // here, so the two stages follow one rule.
    return !m_filter || m_filter->isCollisionEnabled(a.getCollidable()->getCollisionFilterInfo(),
                                                     b.getCollidable()->getCollisionFilterInfo());
}

void hkpWorld::setBroadPhaseBorder(hkpBroadPhaseBorder* border)
{
    // Same order as for the filter. The destructor passes null to let the last border go.
    if (border)
        border->addReference();
    if (m_border)
        m_border->removeReference();
    m_border = border;
}

void hkpWorld::addWorldPostSimulationListener(hkpWorldPostSimulationListener* listener)
{
    // Each listener is held once, so it is called once per step. No reference is taken: a listener
    // must be removed before it is destroyed.
    if (listener && std::find(m_postSimulationListeners.begin(), m_postSimulationListeners.end(), listener) ==
                        m_postSimulationListeners.end())
        m_postSimulationListeners.push_back(listener);
}

void hkpWorld::removeWorldPostSimulationListener(hkpWorldPostSimulationListener* listener)
{
    m_postSimulationListeners.erase(
        std::remove(m_postSimulationListeners.begin(), m_postSimulationListeners.end(), listener),
        m_postSimulationListeners.end());
}

void hkpWorld::castRay(hkpWorldRayCastInput const& input, hkpWorldRayCastOutput& output) const
{
    // A fresh collector is used, so whatever output held before does not limit the search and is
    // overwritten.
    hkpClosestRayHitCollector collector;
    castRay(input, collector);
    output = collector.getHit();
}

void hkpWorld::castRay(hkpWorldRayCastInput const& input, hkpRayHitCollector& collector) const
{
    // A ray with a bad end leaves the collector as it was, which reads as no new hit.
    if (!hkpFinite::check(input.m_from, "ray start") || !hkpFinite::check(input.m_to, "ray end"))
        return;
    RayCallback callback(*this, input.m_filterInfo, collector);
    m_simulation->dynamics.rayTest(hkpToBullet(input.m_from), hkpToBullet(input.m_to), callback);
}

void hkpWorld::getClosestPoints(hkpCollidable const* collidable, hkpCollisionInput const& input,
                                hkpCdPointCollector& collector) const
{
    if (!collidable || !hkpFinite::check(input.m_tolerance, "query tolerance"))
        return;
    hkpCollidableQuery::closestPoints(*this, *collidable, input.m_tolerance,
                                      [&](hkpCollidable const& other, hkContactPoint const& contact) {
                                          if (contact.getDistance() <= collector.m_earlyOutDistance)
                                              collector.addCdPoint({contact, collidable, &other});
                                          return true;
                                      });
}

void hkpWorld::getPenetrations(hkpCollidable const* collidable, hkpCollisionInput const&,
                               hkpCdBodyPairCollector& collector) const
{
    if (!collidable)
        return;
    // One body can give several contacts, and this remembers the last one reported. It relies on a
    // body's contacts coming in a row: A, A, B reports A and B once each, while A, B, A would
    // report A twice.
    hkpCollidable const* reported = nullptr;
    auto const penetrating = [&](hkpCollidable const& other, hkContactPoint const& contact) {
        // The test is strict: touching at distance 0 is not penetration, while -0.01 is.
        if (contact.getDistance() < 0.0f && reported != &other)
        {
            reported = &other;
            collector.addCdBodyPair(*collidable, other);
        }
        return !collector.getEarlyOut();
    };
    hkpCollidableQuery::closestPoints(*this, *collidable, 0.0f, penetrating);
    // A phantom overlaps the phantoms it may meet too (two animals' proxies shove each other).
    if (!collector.getEarlyOut())
        hkpCollidableQuery::closestPhantomPoints(*this, *collidable, 0.0f, penetrating);
}

hkpPairAlgorithmCache& hkpWorld::getPairAlgorithmCache() const
{
    // Const queries can still fill the cache, because the constness of the world does not pass
    // through m_simulation to what it points at.
    return m_simulation->pairs;
}

btDiscreteDynamicsWorld* hkpWorld::getBulletWorld() const
{
    return &m_simulation->dynamics;
}

void hkpWorld::updateAabb(hkpRigidBody* body)
{
    // A body still queued has no broad-phase box to update, and during a step Bullet's own
    // detection brings the boxes up to date.
    if (!m_simulating && std::find(m_bodies.begin(), m_bodies.end(), body) != m_bodies.end())
        m_simulation->dynamics.updateSingleAabb(body->getBulletBody());
}
