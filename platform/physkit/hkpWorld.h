#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkReferencedObject.h"
#include "physkit/hkpCollisionInput.h"
#include "physkit/hkpContactReporter.h"
#include "physkit/hkpPhantomSweep.h"
#include "physkit/hkpUpdateModes.h"
#include "physkit/hkpWorldCinfo.h"

#include <functional>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class hkpAction;
class hkpConstraintInstance;
class hkpPhysicsSystem;
class hkpBroadPhaseBorder;
class hkpCdBodyPairCollector;
class hkpCdPointCollector;
class hkpCollidable;
class hkpCollisionFilter;
class hkpCollisionListener;
class hkpEntity;
class hkpPairAlgorithmCache;
class hkpPhantom;
class hkpRayHitCollector;
class hkpRigidBody;
class hkpWorldObject;
class hkpWorldPostSimulationListener;
struct hkpWorldRayCastInput;
struct hkpWorldRayCastOutput;

enum hkpStepResult
{
    HK_STEP_RESULT_SUCCESS = 0,
    HK_STEP_RESULT_FAILURE = 1,
};

// The simulated world. Each step is one step of exactly the time given; nothing is sub-stepped or
// carried over. Objects added or removed while a step runs (from a callback) are added or removed
// right after it. The world holds one reference on everything added to it.
class hkpWorld : public hkReferencedObject
{
public:
    explicit hkpWorld(hkpWorldCinfo const& info);
    ~hkpWorld() override;

    hkpEntity* addEntity(hkpEntity* entity, hkpEntityActivation activation = HK_ENTITY_ACTIVATION_DO_ACTIVATE);
    // False, with a report, for an entity not in this world.
    bool removeEntity(hkpEntity* entity);

    // Phantoms follow the same rules as entities.
    hkpPhantom* addPhantom(hkpPhantom* phantom);
    bool removePhantom(hkpPhantom* phantom);

    // Both bodies of a constraint must be in this world (B may be null: the world itself); a
    // constraint leaves with either of its bodies.
    hkpConstraintInstance* addConstraint(hkpConstraintInstance* constraint);
    bool removeConstraint(hkpConstraintInstance* constraint);
    // Actions run at the start of each step, in the order they were added; an action leaves with
    // any body it acts on.
    hkpAction* addAction(hkpAction* action);
    void removeAction(hkpAction* action);
    // Bodies, then constraints, actions and phantoms; removal takes them out in reverse.
    void addPhysicsSystem(hkpPhysicsSystem const* system);
    void removePhysicsSystem(hkpPhysicsSystem const* system);

    // A non-finite or non-positive time is refused with a report.
    hkpStepResult stepDeltaTime(hkReal deltaTime);
    hkReal getCurrentTime() const { return m_currentTime; }
    bool isSimulating() const { return m_simulating; }
    // Whether the actions of a step are at work (forces they apply act over the step).
    bool isApplyingActions() const { return m_applyingActions; }

    hkVector4 const& getGravity() const { return m_info.m_gravity; }
    void setGravity(hkVector4 const& gravity);

    // The world takes a reference on the filter and drops the one on the filter it replaces;
    // with runUpdate every pair in the world is filtered again.
    void setCollisionFilter(hkpCollisionFilter* filter, bool runUpdate = true,
                            hkpUpdateCollisionFilterOnEntityMode mode = HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                            hkpUpdateCollectionFilterMode collectionMode = HK_UPDATE_COLLECTION_FILTER_IGNORE_SHAPE_COLLECTIONS);
    hkpCollisionFilter* getCollisionFilter() const { return m_filter; }
    // Filters the entity's pairs again, after its filter info or motion type changed (after the
    // step when asked during one).
    void updateCollisionFilterOnEntity(hkpEntity* entity, hkpUpdateCollisionFilterOnEntityMode mode,
                                       hkpUpdateCollectionFilterMode collectionMode);
    // Whether two objects may meet under the installed filter (everything meets without one).
    bool isCollisionEnabled(hkpWorldObject const& a, hkpWorldObject const& b) const;

    // The world takes a reference on the border; null takes it out.
    void setBroadPhaseBorder(hkpBroadPhaseBorder* border);
    hkpBroadPhaseBorder* getBroadPhaseBorder() const { return m_border; }
    hkpWorldCinfo::BroadPhaseBorderBehaviour getBroadPhaseBorderBehaviour() const
    {
        return m_info.m_broadPhaseBorderBehaviour;
    }

    // Contacts between bodies are reported during each step (see hkpCollisionListener).
    void addCollisionListener(hkpCollisionListener* listener) { m_contacts.addListener(listener); }
    void removeCollisionListener(hkpCollisionListener* listener) { m_contacts.removeListener(listener); }
    void addWorldPostSimulationListener(hkpWorldPostSimulationListener* listener);
    void removeWorldPostSimulationListener(hkpWorldPostSimulationListener* listener);

    // Rays meet bodies only, as the filter lets the ray's filter info meet them.
    void castRay(hkpWorldRayCastInput const& input, hkpWorldRayCastOutput& output) const;
    void castRay(hkpWorldRayCastInput const& input, hkpRayHitCollector& collector) const;

    // Queries of a collidable (of a body, a phantom or one of the caller's own) against the bodies
    // the filter lets it meet, in the order of their uids; its own body is left out. Closest
    // points come within the input's tolerance; distances are negative inside a penetration.
    hkpCollisionInput const* getCollisionInput() const { return &m_collisionInput; }
    void getClosestPoints(hkpCollidable const* collidable, hkpCollisionInput const& input,
                          hkpCdPointCollector& collector) const;
    // Bodies first, then the shape phantoms the filter lets the collidable meet.
    void getPenetrations(hkpCollidable const* collidable, hkpCollisionInput const& input,
                         hkpCdBodyPairCollector& collector) const;

    // What the world holds, in the order it was added.
    std::vector<hkpRigidBody*> const& getRigidBodies() const { return m_bodies; }
    std::vector<hkpPhantom*> const& getPhantoms() const { return m_phantoms; }

    // Internal to the kit.
    void updateAabb(hkpRigidBody* body);
    // Counts every phantom that enters, leaves or moves, so what was learnt of them can be checked.
    void notePhantomsChanged() { ++m_phantomChanges; }
    hkUint32 getPhantomChanges() const { return m_phantomChanges; }
    bool holdsPhantom(hkpPhantom const* phantom) const;
    hkpPhantomSweep::Stamp getPhantomStamp() const;
    hkpPhantomSweep const& getPhantomSweep() const { return m_phantomSweep; }
    btDiscreteDynamicsWorld* getBulletWorld() const;
    // The closest-point algorithms the world's queries keep between frames.
    hkpPairAlgorithmCache& getPairAlgorithmCache() const;

private:
    struct Simulation;

    void addNow(hkpRigidBody* body, hkpEntityActivation activation);
    void removeNow(hkpRigidBody* body);
    void removePhantomNow(hkpPhantom* phantom);
    void addConstraintNow(hkpConstraintInstance* constraint);
    void removeConstraintNow(hkpConstraintInstance* constraint);
    void removeActionNow(hkpAction* action);
    // Runs at once, or after the step when one is running.
    void whenNotSimulating(std::function<void()> operation);
    void refilter(hkpRigidBody* body);
    void checkBorder();
    void flushPending();
    // Brings every phantom's overlaps up to date after a step.
    void refreshPhantoms();

    hkpWorldCinfo m_info;
    hkpCollisionInput m_collisionInput;
    hkpContactReporter m_contacts{this};
    std::unique_ptr<Simulation> m_simulation;
    std::vector<hkpWorldPostSimulationListener*> m_postSimulationListeners;
    std::vector<hkpRigidBody*> m_bodies;
    std::vector<hkpPhantom*> m_phantoms;
    std::vector<hkpPhantom*> m_pendingPhantomAdds;
    std::vector<hkpPhantom*> m_pendingPhantomRemovals;
    hkUint32 m_phantomChanges = 0;
    hkpPhantomSweep m_phantomSweep;
    std::vector<hkpRigidBody*> m_outsideBorder;
    std::vector<std::pair<hkpRigidBody*, hkpEntityActivation>> m_pendingAdds;
    std::vector<hkpRigidBody*> m_pendingRemovals;
    std::vector<hkpRigidBody*> m_pendingRefilters;
    std::vector<hkpConstraintInstance*> m_constraints;
    std::vector<hkpAction*> m_actions;
    std::vector<std::function<void()>> m_pendingOperations;
    hkpCollisionFilter* m_filter = nullptr;
    hkpBroadPhaseBorder* m_border = nullptr;
    hkReal m_currentTime = 0.0f;
    bool m_simulating = false;
    bool m_applyingActions = false;
};
