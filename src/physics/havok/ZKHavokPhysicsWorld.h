#pragma once
#include "physics/IZKHavokPhysicsWorld.h"
#include "resource/ZKUpdateTimeMonitor.h"

#include <vector>

class IZKHavokPostStepListener;
class IZKUMessageHandler;
class ZKHavokBroadPhaseBorder;
class ZKUTimekeeper;

// The physics world of the run: the kit world with the engine's parameters (gravity (0, -9.8, 0),
// broad phase -500..500, tolerance 0.05, four-iteration medium solver), stepped by exactly one
// fixed step of 1/30 s in each frame in which game time passed, whatever the frame's length; a
// paused frame takes no step. Just before each step "PrePhysicsSimStep" goes to every listener at
// once; right after it the post-step listeners run, outside the kit's step.
//
// Its owner (the service layer) makes it once, after the kit manager, and:
//   - each frame, after the message queue is dispatched, calls update();
//   - makes it the singleton (setSingleton) once its services are wired, and clears the
//     singleton first at tear-down;
//   - destroys it after every setting's physics (collision manager, ray casts, entities' bodies)
//     is gone and before the kit manager.
class ZKHavokPhysicsWorld : public IZKHavokPhysicsWorld
{
public:
    static constexpr float kFixedStep = 1.0f / 30.0f;
    static constexpr float kBroadPhaseWorldSize = 1000.0f;
    static constexpr float kCollisionTolerance = 0.05f;

    ZKHavokPhysicsWorld(ZKUTimekeeper& timekeeper, IZKUMessageHandler& handler);
    ~ZKHavokPhysicsWorld() override;
    ZKHavokPhysicsWorld(ZKHavokPhysicsWorld const&) = delete;
    ZKHavokPhysicsWorld& operator=(ZKHavokPhysicsWorld const&) = delete;

    void update() override;
    void addPhysicsEntity(hkpEntity* entity) override;
    void removePhysicsEntity(hkpEntity* entity) override;
    hkpWorld* getWorld() const override { return mpWorld; }
    void processPhysics() override;
    void processVisualDebugger() override {}
    float getPhysicsTimeStep() const override { return kFixedStep; }
    ZKUVector3 getGlobalGravity() const override;
    void updateCollisionFilterOnEntity(hkpEntity* entity) override;
    float getTotalPhysicsStepAmount() const override { return kFixedStep; }

    // The listener is not owned; it must be removed before it goes.
    void addPostStepListener(IZKHavokPostStepListener* listener);
    void removePostStepListener(IZKHavokPostStepListener* listener);

    static ZKHavokPhysicsWorld* getSingleton() { return sManager; }
    static void setSingleton(ZKHavokPhysicsWorld* world) { sManager = world; }

private:
    static inline ZKHavokPhysicsWorld* sManager = nullptr;

    ZKUpdateTimeMonitor mMonitor;
    ZKHavokBroadPhaseBorder* mpBorder = nullptr;
    ZKUTimekeeper& mTimekeeper;
    hkpWorld* mpWorld = nullptr;
    IZKUMessageHandler& mHandler;
    std::vector<IZKHavokPostStepListener*> mPostStepListeners;
    // The listeners of the step being run.
    std::vector<IZKHavokPostStepListener*> mRunningListeners;
};
