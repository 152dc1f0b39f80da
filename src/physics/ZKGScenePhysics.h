#pragma once
#include "physics/IZKGScenePhysics.h"

// Interim until the physics bridge builds scene physics: a scene's physics part without bodies and
// without constraints, of size zero. The physics bridge's scene physics replaces it.
class ZKGScenePhysics : public IZKGScenePhysics
{
public:
    explicit ZKGScenePhysics(hkRootLevelContainer const&) {}

    void loadPhysicsData(hkRootLevelContainer const&) override {}
    void unload() override {}
    hkpRigidBody* findRigidBody(ZKStringToken const&) const override { return nullptr; }
    hkpRigidBody* getRigidBody(unsigned int) const override { return nullptr; }
    unsigned int getRigidBodyCount() const override { return 0; }
    bool getZKCustomShapeList(BodyList&, ZKCustomShapeProperties) const override { return false; }
    bool getShapeList(ShapeMap&, eZKCollisionLayer) const override { return false; }
    unsigned int getConstraintCount() const override { return 0; }
    hkpConstraintInstance* getConstraintInstance(unsigned int) const override { return nullptr; }
    float getVolume() const override { return 0.0f; }
    ZKUVector3 getAABBHalfExtents() const override { return {}; }
};
