#pragma once
#include "core/math/ZKEntityHandle.h"
#include "physics/IZKPhysicsShapePool.h"

// A shape pool that keeps nothing: the navigation manager the fuzz targets read into needs one, and
// no shape is ever asked about.
class NullShapePool : public IZKPhysicsShapePool
{
public:
    void registerQueryShape(hkpRigidBody*, ZKEntityHandle&, bool) override {}
    void registerShape(hkpRigidBody*, hkpRigidBody*, ZKEntityHandle&) override {}
    void update() override {}
    void cleanupShapePool() override {}
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }
};
