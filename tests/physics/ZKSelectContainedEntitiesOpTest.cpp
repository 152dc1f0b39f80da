// The portable entities standing inside a container's footprint.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKSelectContainedEntitiesOp.h"
#include "property/cache/ZKArchetypePropertyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ZKSelectContainedEntitiesOpTest : public PhysicsTest
{
protected:
    std::vector<std::string> contained(IZKEntity& container)
    {
        ZKSelectContainedEntitiesOp::HandleList found;
        ZKSelectContainedEntitiesOp op(found, ZKEntityHandle(&container, &mManager), mManager);
        mManager.operateOnEntities(op);
        std::vector<std::string> names;
        for (ZKEntityHandle const& handle : found)
        {
            names.emplace_back(handle.getConst()->getName().getStr().c_str());
        }
        return names;
    }
};
} // namespace

// A flat pen (its floor one thin box) holds what stands inside its x and z, at any height; what
// overhangs its edge, is not portable or has no bodies is left out, and so is the pen itself.
TEST_F(ZKSelectContainedEntitiesOpTest, APenHoldsThePortableEntitiesInsideItsFootprint)
{
    IZKEntity& pen = placeWithBox(1, "Pen", {10.0f, 0.0f, 0.0f}, {2.0f, 0.001f, 2.0f, 0.0f}, false);
    placeWithBox(2, "Crate", {11.0f, 5.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    placeWithBox(3, "Overhanging", {11.8f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    placeWithBox(4, "Fixed", {10.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, false);
    placeWithBox(5, "Bodiless", {10.0f, 0.0f, 0.0f}, {}, true);
    placeWithBox(6, "Elsewhere", {-10.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    EXPECT_EQ(contained(pen), std::vector<std::string>{"Crate"});

    ZKUVector3 min;
    ZKUVector3 max;
    ASSERT_TRUE(ZKSelectContainedEntitiesOp::getBounds(pen, min, max));
    EXPECT_NEAR(min.y, -1.001f, 1e-4f) << "a flat pen is made 2 high";
    EXPECT_NEAR(max.y, 1.001f, 1e-4f);
    EXPECT_NEAR(min.x, 8.0f, 1e-4f);
    EXPECT_NEAR(max.z, 2.0f, 1e-4f);
}

// A container without bodies contains nothing, even an entity standing where it is.
TEST_F(ZKSelectContainedEntitiesOpTest, AContainerWithoutBodiesHoldsNothing)
{
    IZKEntity& empty = placeWithBox(1, "Empty", {0.0f, 0.0f, 0.0f}, {}, false);
    placeWithBox(2, "Crate", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true);
    EXPECT_TRUE(contained(empty).empty());
}

// Game entities read their description through their map: a portable flag there counts as the
// entity's own.
TEST_F(ZKSelectContainedEntitiesOpTest, APortableFlagOfTheEntitysDescriptionCounts)
{
    IZKEntity& pen = placeWithBox(1, "Pen", {}, {2.0f, 0.001f, 2.0f, 0.0f}, false);
    ZKURefCountedPtr<IZKPropertyMap> const crate = newMap();
    crate->setProperty(kPortableForNewConstructionToken, true, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKArchetypePropertyMap> const described(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"crate"), description(2, "Crate")));
    described->addArchetype(crate);
    placeWithBox(described, {}, {0.5f, 0.5f, 0.5f, 0.0f});
    EXPECT_EQ(contained(pen), std::vector<std::string>{"Crate"});
}
