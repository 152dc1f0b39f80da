/*
 * Checks what the modifier base class does for its subclasses: combining a modification with the
 * mesh transform, and leaving its manager on destruction. A small subclass supplies a modification
 * whose result is easy to work out by hand. A recording manager keeps the unregister calls so they
 * can be examined after the modifier is gone.
 */
#include "render/model/ZKRMeshTransformModifier.h"

#include "entity/ZKEntity.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/model/IZKRMeshTransformModifierManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Lifts the mesh by a height while not at rest.
class Lifter : public ZKRMeshTransformModifier
{
public:
    void updateTransformModification(float amount, ZKUVector3 const&) override
    {
        getModificationTransform().setTranslation({0.0f, amount, 0.0f});
        // An amount of exactly 0 means at rest, which makes applyModifiedTransform answer false.
        setAtRest(amount == 0.0f);
    }
    void setModificationParameters(IZKPropertyMap const&) override {}
    IZKRMeshTransformModifier* clone() const override { return nullptr; }
};

class RecordingManager : public IZKRMeshTransformModifierManager
{
public:
    void unregisterTransformModifier(unsigned int guid, IZKRMeshTransformModifier* modifier) override
    {
        unregistered.emplace_back(guid, modifier);
    }

    std::vector<std::pair<unsigned int, IZKRMeshTransformModifier*>> unregistered;
};

using ZKRMeshTransformModifierTest = PropertyMapTest;
} // namespace

TEST_F(ZKRMeshTransformModifierTest, TheModificationIsAppliedBeforeTheMeshTransformUnlessAtRest)
{
    Lifter lifter;
    ZKUTransform turned;
    // The angle is in radians, here a quarter turn.
    turned.set(1.5707964f, ZKUVector3(0.0f, 0.0f, 1.0f));
    turned.setTranslation({10.0f, 0.0f, 0.0f});
    ZKUTransform out;
    lifter.updateTransformModification(2.0f, {});
    // The lift (0, 2, 0) turns into (-2, 0, 0), and the translation of 10 then gives x = 8. In the
    // opposite order the result would be (10, 2, 0).
    ASSERT_TRUE(lifter.applyModifiedTransform(turned, out));
    // Lifted by 2 along y first, then turned a quarter about z: -2 along x.
    EXPECT_NEAR(out.getTranslation().x, 8.0f, 1e-5f);
    EXPECT_NEAR(out.getTranslation().y, 0.0f, 1e-5f);
    lifter.updateTransformModification(0.0f, {});
    ZKUTransform untouched;
    untouched.setTranslation({1.0f, 2.0f, 3.0f});
    // At rest the output is not written, so a caller must go on using the unmodified transform.
    EXPECT_FALSE(lifter.applyModifiedTransform(turned, untouched));
    EXPECT_EQ(untouched.getTranslation().y, 2.0f);
}

TEST_F(ZKRMeshTransformModifierTest, ARegisteredModifierLeavesItsManagerWhenDestroyed)
{
    RecordingManager manager;
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kGUIDToken, 42u, kAllocBucketGeneral);
    ZKEntity entity(map);
    // Declared outside the block so the address can be compared after the modifier is destroyed.
    // It must not be dereferenced then.
    IZKRMeshTransformModifier* registered = nullptr;
    {
        // Not registered, so its destruction must not reach the manager; the single entry expected
        // below proves it.
        Lifter never;
        Lifter lifter;
        registered = &lifter;
        lifter.registerWithMeshModifierManager(entity, manager);
        EXPECT_EQ(lifter.getOwnerGUID(), 42u);
        EXPECT_TRUE(manager.unregistered.empty());
    }
    ASSERT_EQ(manager.unregistered.size(), 1u);
    EXPECT_EQ(manager.unregistered[0].first, 42u);
    EXPECT_EQ(manager.unregistered[0].second, registered);
}
