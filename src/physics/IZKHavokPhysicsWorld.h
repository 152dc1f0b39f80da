#pragma once
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUpdateable.h"

class hkpEntity;
class hkpWorld;

// The one physics world of the run in the physics kit. Every other physics class reaches the kit
// world through it. The game loop's physics step is its update.
class IZKHavokPhysicsWorld : public IZKUpdateable
{
public:
    ~IZKHavokPhysicsWorld() override = default;
    // Once a frame: one fixed step when game time passed, nothing otherwise.
    void update() override = 0;
    // Adds the entity with activation and holds one more kit reference on it; nothing for null.
    virtual void addPhysicsEntity(hkpEntity* entity) = 0;
    // Drops that reference and takes the entity out; nothing for null.
    virtual void removePhysicsEntity(hkpEntity* entity) = 0;
    virtual hkpWorld* getWorld() const = 0;
    // "PrePhysicsSimStep" to every listener, then one step.
    virtual void processPhysics() = 0;
    virtual void processVisualDebugger() = 0;
    virtual float getPhysicsTimeStep() const = 0;
    virtual ZKUVector3 getGlobalGravity() const = 0;
    // Filters the entity's pairs again after its collision layer changed.
    virtual void updateCollisionFilterOnEntity(hkpEntity* entity) = 0;
    virtual float getTotalPhysicsStepAmount() const = 0;
};
