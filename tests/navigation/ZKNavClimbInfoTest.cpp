/*
 * Checks how a tree's trunk radius is read from a property on its rigid bodies, and how that trunk
 * then reaches the climbing shapes around it. A fake scene supplies the bodies and a fake physics
 * component hands the scene to an entity. The first test asks the operator directly; the second
 * goes through the navigation manager, from entity to component to scene to shapes.
 */
#include "navigation/NavTestSupport.h"
#include "navigation/ZKNavClimbInfoOperator.h"
#include "physics/IZKGScenePhysics.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"

#include <gtest/gtest.h>

#include <optional>

// The bodies of a tree's scene, each with or without a climbing radius.
class NavClimbScene : public IZKGScenePhysics
{
public:
    explicit NavClimbScene(std::initializer_list<std::optional<float>> radii)
    {
        for (std::optional<float> radius : radii)
        {
            hkpRigidBodyCinfo info;
            auto* const shape = new hkpSphereShape(0.5f);
            info.m_shape = shape;
            bodies.push_back(new hkpRigidBody(info));
            // The body holds its own reference to the shape, so the creator's one is given up
            // here. The reference from creating the body is kept until the destructor.
            shape->removeReference();
            if (radius)
            {
                hkpPropertyValue value;
                value.setReal(*radius);
                bodies.back()->addProperty(ZKNavClimbInfoOperator::kClimbingRadiusKey, value);
            }
        }
    }
    ~NavClimbScene() override
    {
        for (hkpRigidBody* body : bodies)
        {
            body->removeReference();
        }
    }
    void loadPhysicsData(hkRootLevelContainer const&) override {}
    void unload() override {}
    hkpRigidBody* findRigidBody(ZKStringToken const&) const override { return nullptr; }
    // The index is not checked; it must be below getRigidBodyCount().
    hkpRigidBody* getRigidBody(unsigned int index) const override { return bodies[index]; }
    unsigned int getRigidBodyCount() const override { return static_cast<unsigned int>(bodies.size()); }
    bool getZKCustomShapeList(BodyList&, ZKCustomShapeProperties) const override { return false; }
    bool getShapeList(ShapeMap&, eZKCollisionLayer) const override { return false; }
    unsigned int getConstraintCount() const override { return 0; }
    hkpConstraintInstance* getConstraintInstance(unsigned int) const override { return nullptr; }
    float getVolume() const override { return 0.0f; }
    ZKUVector3 getAABBHalfExtents() const override { return {}; }

    std::vector<hkpRigidBody*> bodies;
};

class NavClimbPhysics : public FakePhysicsComponent
{
public:
    explicit NavClimbPhysics(IZKGScenePhysics const& scene) : mScene(scene) {}
    IZKGScenePhysics const* getScenePhysics() const override { return &mScene; }

private:
    // Held by reference: the scene must outlive every use of getScenePhysics().
    IZKGScenePhysics const& mScene;
};

class ZKNavClimbInfoTest : public NavTest
{
};

TEST_F(ZKNavClimbInfoTest, TheFirstBodyWithAPositiveClimbingRadiusGivesTheTreeRadius)
{
    struct Case
    {
        std::initializer_list<std::optional<float>> radii;
        bool found;
        float radius;
    } const cases[] = {{{}, false, -1.0f},
                       {{std::nullopt}, false, -1.0f},
                       {{0.0f}, false, 0.0f},
                       {{std::nullopt, 0.0f, 0.35f, 0.8f}, true, 0.35f}};
    // The radius is written on failure too, which the start value 99 makes visible: -1 when no
    // body has the property, 0 when the one value found is 0. In the last case the body without
    // the property and the one with 0 are skipped, and 0.35 is taken although 0.8 follows.
    for (Case const& c : cases)
    {
        NavClimbScene const scene(c.radii);
        float radius = 99.0f;
        EXPECT_EQ(ZKNavClimbInfoOperator::getTreeRadius(scene, radius), c.found);
        EXPECT_FLOAT_EQ(radius, c.radius);
    }
}

TEST_F(ZKNavClimbInfoTest, ATreeEntityGivesNearbyClimbingShapesItsTrunk)
{
    NavClimbScene const scene({0.45f});
    IZKEntity& tree = spawn(40);
    tree.setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new NavClimbPhysics(scene)),
                     kAllocBucketGeneral);
    ZKUTransform place;
    place.setTranslation({2, 0, 2});
    // The tree must be in place before addTreeInfo, because the position stored in the shape is
    // taken from the entity.
    tree.setWorldTransform(place, false);
    RecordingErrorHandler errors;
    ZKNavigationManager nav(mBus, errors);
    nav.startup();
    nav.addNavShape({2, 0, 0}, 1.0f, nullptr, nullptr, nullptr, {}, {}, false, false, kNavShapeLand, true,
                    kNavShapeCategoryDefault, -1, 3, 2, 0, 0.0f, false);
    nav.addNavShape({2, 0, 9}, 1.0f, nullptr, nullptr, nullptr, {}, {}, false, false, kNavShapeLand, true,
                    kNavShapeCategoryDefault, -1, 4, 2, 0, 0.0f, false);
    // The tree at (2, 0, 2) is 2 away from the first shape and 7 from the second, so the first
    // gets the trunk and the second does not. Both shapes were there before the tree, and no
    // update is needed in between.
    nav.addTreeInfo(handle(40));
    ZKNavigationRep::ShapeList const& shapes = *nav.getNavigatibleRep();
    EXPECT_TRUE(shapes[0]->mHasTree);
    EXPECT_FLOAT_EQ(shapes[0]->mTreeRadius, 0.45f);
    EXPECT_EQ(shapes[0]->mTreePosition, ZKUVector3(2, 0, 2));
    EXPECT_FALSE(shapes[1]->mHasTree);
    // An entity without a scene's bodies is no tree.
    nav.addTreeInfo(handle(999));
    nav.shutdown();
}
