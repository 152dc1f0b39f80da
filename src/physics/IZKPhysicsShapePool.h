#pragma once

class hkpRigidBody;
class hkpShapePhantom;
struct hkVector4;
class ZKEntityHandle;

// The shapes a setting keeps for its entities beside their simulated bodies: query shapes and the
// shapes of interactable bodies. The setting owns one and updates it each frame.
class IZKPhysicsShapePool
{
public:
    virtual ~IZKPhysicsShapePool() = default;
    virtual void registerQueryShape(hkpRigidBody* body, ZKEntityHandle& entity, bool query) = 0;
    virtual void registerShape(hkpRigidBody* interactable, hkpRigidBody* paired, ZKEntityHandle& entity) = 0;
    virtual void update() = 0;
    // Lets go of every pooled shape.
    virtual void cleanupShapePool() = 0;
    virtual bool pointInShapePhantom(hkVector4 const& point, hkpShapePhantom* phantom) = 0;
};
