#pragma once
#include "physics/IZKHavokPhysicsWorld.h"

// A physics world that steps at 30 Hz under earth's gravity, keeps no entities and runs nothing. Its
// kit world is the test's `world` (none unless given) and the time its last frame stepped is the
// test's `totalStep` (one step unless given).
class FakePhysicsWorld : public IZKHavokPhysicsWorld
{
public:
    ZKUVector3 getGlobalGravity() const override { return {0.0f, -9.8f, 0.0f}; }
    void update() override {}
    void addPhysicsEntity(hkpEntity*) override {}
    void removePhysicsEntity(hkpEntity*) override {}
    hkpWorld* getWorld() const override { return world; }
    void processPhysics() override {}
    void processVisualDebugger() override {}
    float getPhysicsTimeStep() const override { return 1.0f / 30.0f; }
    void updateCollisionFilterOnEntity(hkpEntity*) override {}
    float getTotalPhysicsStepAmount() const override { return totalStep; }

    hkpWorld* world = nullptr;
    float totalStep = 1.0f / 30.0f;
};
