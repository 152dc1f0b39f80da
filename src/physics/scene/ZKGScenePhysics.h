#pragma once
#include "physics/IZKGScenePhysics.h"

#include <vector>

class ZKGCollisionNode;
class hkaRagdollInstance;
class hkpPhysicsData;

// The physics of one loaded scene: the bodies and constraints of its first physics system (further
// systems are ignored), its ragdoll instance, the custom properties its collision nodes give the
// bodies, and its measured size. The bodies are templates that are never simulated: entities copy
// them. The loaded file owns every record listed here and frees them with itself, so the scene
// physics never releases them and forgets them when unloaded. A scene without physics data has no
// bodies, size zero and no properties.
class ZKGScenePhysics : public IZKGScenePhysics
{
public:
    explicit ZKGScenePhysics(hkRootLevelContainer const& root);
    ~ZKGScenePhysics() override;
    ZKGScenePhysics(ZKGScenePhysics const&) = delete;
    ZKGScenePhysics& operator=(ZKGScenePhysics const&) = delete;

    void loadPhysicsData(hkRootLevelContainer const& root) override;
    // Forgets the bodies and constraints; the loaded file frees them.
    void unload() override;
    hkpRigidBody* findRigidBody(ZKStringToken const& name) const override;
    hkpRigidBody* getRigidBody(unsigned int index) const override;
    unsigned int getRigidBodyCount() const override { return static_cast<unsigned int>(mBodies.size()); }
    // Pushes each carrier at the front, so the list ends in reverse body order.
    bool getZKCustomShapeList(BodyList& out, ZKCustomShapeProperties property) const override;
    // Bodies whose filter info is exactly the layer (no system group), under their index.
    bool getShapeList(ShapeMap& out, eZKCollisionLayer layer) const override;
    unsigned int getConstraintCount() const override
    {
        return static_cast<unsigned int>(mConstraints.size());
    }
    hkpConstraintInstance* getConstraintInstance(unsigned int index) const override;
    float getVolume() const override { return mVolume; }
    ZKUVector3 getAABBHalfExtents() const override { return mHalfExtents; }

    bool hasRagdollInstance() const { return mpRagdoll != nullptr; }
    hkaRagdollInstance* getRagdollInstance() const override { return mpRagdoll; }
    // Gives the bodies the trigger, query, surface, climbing and slide properties of the scene's
    // collision nodes of their names; a property a body has already keeps its value.
    void propagateSceneNodeAttributes(hkRootLevelContainer const& root);
    // Half extents of the largest body on each axis; volume the sum of the bodies' box volumes.
    void calculatePhysicalSize();
    void addPropertyToBody(int index, ZKCustomShapeProperties property, ZKGCollisionNode* node);
    void addPropertyToBodyWithAttributeInt(int index, ZKCustomShapeProperties property, int value);
    void addPropertyToBodyWithAttributeFloat(int index, ZKCustomShapeProperties property, float value);

private:
    hkaRagdollInstance* mpRagdoll = nullptr;
    std::vector<hkpRigidBody*> mBodies;
    std::vector<hkpConstraintInstance*> mConstraints;
    hkpPhysicsData* mpPhysicsData = nullptr;
    ZKUVector3 mHalfExtents;
    float mVolume = 0.0f;
};
