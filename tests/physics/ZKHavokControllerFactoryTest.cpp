// The entity physics data factory: which scene bodies become the entity's rigid bodies, which go to
// the water and which to the shape pool.
#include "PhysicsTestSupport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/IZKWater.h"
#include "physics/havok/ZKHavokControllerFactory.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A scene of named bodies on layers, some with a query id.
class FactoryTestScene final : public IZKGScenePhysics
{
public:
    // Drops the one reference that each body still has from its creation in add. Code that wants a
    // body to outlive the scene must hold a reference of its own.
    ~FactoryTestScene() override
    {
        for (hkpRigidBody* body : bodies)
        {
            body->removeReference();
        }
    }
    // Builds a fixed sphere whose collision filter info is just the layer number. A query id of 0
    // means that no query property is put on the body, so 0 cannot be used as an id in these
    // tests.
    void add(char const* name, hkUint32 layer, int queryId = 0)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(0.5f);
        info.m_motionType = hkpMotion::MOTION_FIXED;
        info.m_collisionFilterInfo = layer;
        auto* const body = new hkpRigidBody(info);
        // The body holds its own reference to the shape by now, so the one from new is given up
        // here. Without this the shape would outlive its body.
        info.m_shape->removeReference();
        body->setName(name);
        if (queryId != 0)
        {
            body->addProperty(kQueryShapeProperty, hkpPropertyValue(queryId));
        }
        bodies.push_back(body);
    }

    void loadPhysicsData(hkRootLevelContainer const&) override {}
    void unload() override {}
    hkpRigidBody* findRigidBody(ZKStringToken const&) const override { return nullptr; }
    hkpRigidBody* getRigidBody(unsigned int index) const override
    {
        // An index past the end gives null instead of reading outside the vector.
        return index < bodies.size() ? bodies[index] : nullptr;
    }
    unsigned int getRigidBodyCount() const override { return static_cast<unsigned int>(bodies.size()); }
    // Adds to whatever the list already holds. The answer tells whether the list has entries at
    // the end, so a list that came in filled gives true even if no body here has the property.
    bool getZKCustomShapeList(BodyList& out, ZKCustomShapeProperties property) const override
    {
        for (hkpRigidBody* body : bodies)
        {
            if (body->hasProperty(property))
            {
                out.push_back(body);
            }
        }
        return !out.empty();
    }
    bool getShapeList(ShapeMap& out, eZKCollisionLayer layer) const override
    {
        for (unsigned int i = 0; i < bodies.size(); ++i)
        {
            // The layer sits in the low five bits of the filter info, so the mask lets a body
            // match whatever the higher bits hold. Layer 22, for example, is 0x16 and passes
            // through 0x1f unchanged.
            if ((bodies[i]->getCollisionFilterInfo() & 0x1f) == static_cast<hkUint32>(layer))
            {
                // The key is the body's index in the scene, the same number that getRigidBody
                // takes.
                out.insert(i, bodies[i], true);
            }
        }
        return out.size() != 0;
    }
    unsigned int getConstraintCount() const override { return 0; }
    hkpConstraintInstance* getConstraintInstance(unsigned int) const override { return nullptr; }
    float getVolume() const override { return 0.0f; }
    ZKUVector3 getAABBHalfExtents() const override { return {}; }

    std::vector<hkpRigidBody*> bodies;
};

class FactoryTestPool final : public IZKPhysicsShapePool
{
public:
    void registerQueryShape(hkpRigidBody* body, ZKEntityHandle&, bool query) override
    {
        // The name is copied into a string, so the record can still be read whatever happens to
        // the body later.
        queries.emplace_back(body->getName(), query);
    }
    void registerShape(hkpRigidBody* interactable, hkpRigidBody* paired, ZKEntityHandle&) override
    {
        // The paired body is kept as a bare pointer, with no reference taken: it serves only to be
        // compared with the body of a data object.
        pairs.emplace_back(interactable->getName(), paired);
    }
    void update() override {}
    void cleanupShapePool() override {}
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }

    std::vector<std::pair<std::string, bool>> queries;
    std::vector<std::pair<std::string, hkpRigidBody*>> pairs;
};

class FactoryTestWater final : public IZKWater
{
public:
    void registerWaterShape(hkpRigidBody const& body, eZKCollisionLayer layer, ZKUTransform const&,
                            unsigned int entity) override
    {
        // One string holds all that a test compares: name, layer number and entity id. A body Pond
        // on layer 22 for entity 31 gives Pond/22/31.
        volumes.push_back(std::string(body.getName()) + "/" + std::to_string(layer) + "/" + std::to_string(entity));
    }
    bool isPointInWater(ZKUVector3 const&) const override { return false; }
    void collectGeometry(int, ZKRProcessMap&, IZKViewRenderer&) override {}
    bool waterOcclusionEnabled() const override { return true; }
    void removeWaterEntity(unsigned int) override {}

    std::vector<std::string> volumes;
};

class ZKHavokControllerFactoryTest : public PhysicsTest
{
protected:
    // The data objects are deleted in the destructor's body, which runs before the members and the
    // base class are destroyed. The scene with its bodies and the physics world are therefore
    // still there while the data lets go of them.
    ~ZKHavokControllerFactoryTest() override
    {
        for (ZKHavokEntityPhysicsData* data : mData)
        {
            delete data;
        }
    }
    // Runs the factory over the scene as the test has filled it and returns the names of the
    // bodies that became data, in the order of the list. The data objects stay in mData, so a test
    // can look at their bodies afterwards.
    std::vector<std::string> build(IZKPhysicsShapePool* pool = nullptr)
    {
        ZKHavokControllerFactory::createPhysicsBodyWithNoSkeleton(mData, 1.0f, kControllerNoController, mEntity,
                                                                  mWorld, pool, &mWater, mScene);
        std::vector<std::string> names;
        for (ZKHavokEntityPhysicsData const* data : mData)
        {
            names.emplace_back(data->getPhysicsRigidBody()->getName());
        }
        return names;
    }

    FactoryTestScene mScene;
    FactoryTestPool mPool;
    FactoryTestWater mWater;
    // The entity is spawned under the same id as the handle below, 31, which is also the last part
    // of the expected water strings.
    IZKEntity& mOwner = spawn(31, "Pond");
    ZKEntityHandle mEntity{31, &mManager};
    ZKHavokControllerFactory::DataList mData;
};

TEST_F(ZKHavokControllerFactoryTest, ASceneWithoutBodiesGivesNoData)
{
    EXPECT_TRUE(build(&mPool).empty());
    EXPECT_TRUE(mWater.volumes.empty());
}

// Water and air volumes go to the water, except a body named as a surface, which stays solid.
TEST_F(ZKHavokControllerFactoryTest, APondsVolumeGoesToTheWaterAndItsSurfaceStays)
{
    mScene.add("Bank", kCollisionLayerTerrain);
    mScene.add("Pond", kCollisionLayerWater);
    // This body shares its layer with Pond, so the name alone decides that it stays solid.
    mScene.add("PondSurface", kCollisionLayerWater);
    mScene.add("Mist", kCollisionLayerAir);
    // The comparison covers order as well: the solid bodies keep the order in which the scene
    // lists them.
    EXPECT_EQ(build(&mPool), (std::vector<std::string>{"Bank", "PondSurface"}));
    EXPECT_EQ(mWater.volumes, (std::vector<std::string>{"Pond/22/31", "Mist/25/31"}));
}

// One solid body and one interactable: one data object, whose body the pool pairs with the
// interactable shape.
TEST_F(ZKHavokControllerFactoryTest, AnInteractableShapeIsPairedWithTheOneSolidBody)
{
    // The interactable shape stands first in the scene, yet it must not become data itself.
    mScene.add("Handle", kCollisionLayerInteractableShapes);
    mScene.add("Crate", kCollisionLayerGameObject);
    ASSERT_EQ(build(&mPool), std::vector<std::string>{"Crate"});
    // The test stops here if the pair is missing, since the next lines index into the list.
    ASSERT_EQ(mPool.pairs.size(), 1u);
    EXPECT_EQ(mPool.pairs[0].first, "Handle");
    EXPECT_EQ(mPool.pairs[0].second, mData[0]->getPhysicsRigidBody());
}

// Query ids other than the bump's and the proxy's become query shapes, for every kind of entity.
TEST_F(ZKHavokControllerFactoryTest, QueryBodiesAreRegisteredAsQueryShapes)
{
    mScene.add("Nose", kCollisionLayerQuerySceneObject, 42);
    mScene.add("Proxy", kCollisionLayerAll, ZKHavokControllerFactory::kProxyQueryId);
    mScene.add("Bump", kCollisionLayerBumpShape, ZKHavokControllerFactory::kBumpQueryId);
    // The result is null, but the bodies must have been gone through all the same: the query shape
    // is checked right below.
    EXPECT_EQ(ZKHavokControllerFactory::createPhysicsBodyWithSkeleton(mBus, mManager, kControllerRagdoll, mEntity,
                                                                      mWorld, &mPool, mScene, nullptr),
              nullptr);
    // The whole list is compared, so this also shows that neither Proxy nor Bump was registered.
    EXPECT_EQ(mPool.queries, (std::vector<std::pair<std::string, bool>>{{"Nose", true}}));
    EXPECT_TRUE(mData.empty());
    // A count of 1 is the creation reference that the scene drops in its destructor. A higher
    // count would mean that the factory had kept a hold on the body.
    EXPECT_EQ(mScene.bodies[0]->getReferenceCount(), 1) << "the scene's body stays the scene's";
}

} // namespace
