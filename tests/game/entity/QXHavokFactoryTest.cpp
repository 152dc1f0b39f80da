/*
 * Checks how the factory turns an entity's graph name and file name into a behaviour component.
 * Each test spawns animals, passes them through create() and then reads the fakes: the kit records
 * loads and the components made, the error handler records reports. Between calls the factory
 * keeps the loaded graphs, which later entities get as clones, and the latest component for an
 * entity's GUID. A failure comes back as null, with or without a report depending on its cause.
 */
#include "entity/EntityTestSupport.h"
#include "game/entity/EntityPartsFakes.h"
#include "game/entity/QXHavokFactory.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

class QXHavokFactoryTest : public EntityTest
{
protected:
    // An animal in the world naming the graph and its file.
    IZKEntity& animal(unsigned int guid, char const* graph, char16_t const* file = u"Animals/Panda.hkx")
    {
        IZKEntity& entity = spawn(guid, "Animal");
        entity.setProperty(kPrimaryBehaviorGraphToken, ZKStringToken(graph), kAllocBucketGeneral);
        entity.setProperty(kBehavioralFileNameToken, ZKUnicodeString(file), kAllocBucketGeneral);
        return entity;
    }
    IZKBehaviorComponent* create(QXHavokFactory& factory, IZKEntity& entity,
                                 eControllerType type = kControllerBehavior)
    {
        ZKEntityHandle handle(&entity, &mManager);
        return factory.createBehaviorComponent(mBus, mMaps, handle, type);
    }
    static float animalScale(IZKBehaviorComponent* component)
    {
        // Zero is neither of the scales the tests expect (1.0 and 0.5), so a variable that is
        // never written shows up as a mismatch.
        float scale = 0.0f;
        component->getVariableValue(ZKStringToken("AnimalScale"), scale);
        return scale;
    }

    NullResourceManager mResources;
    FakePhysicsWorld mWorld;
    FakeBehaviorKit mKit;
    RecordingErrorHandler mReports;
    ZKPropertyMapFactory mMaps;
    // Declared last because it is given the members above: they are built before it and destroyed
    // after it.
    QXHavokFactory mFactory{mBus, mResources, mWorld, nullptr, &mKit, mReports};
};

TEST_F(QXHavokFactoryTest, LoadsAGraphOnceAndClonesItForTheNextEntities)
{
    mFactory.init(&mManager);
    IZKEntity& first = animal(1, "PrimaryGraph");
    IZKEntity& second = animal(2, "PrimaryGraph");
    IZKEntity& third = animal(3, "PrimaryGraph");
    second.setProperty(kEntityScaleToken, 0.5f, kAllocBucketGeneral);

    // The order of creation matters: the first entity causes the load, the other two take clones
    // of it. The third asks for another controller type and still shares the cached graph.
    IZKBehaviorComponent* const components[] = {create(mFactory, first), create(mFactory, second),
                                                create(mFactory, third, kControllerLightWeight)};

    EXPECT_EQ(mKit.loads, 1);
    ASSERT_EQ(mKit.made.size(), 3u);
    auto const& loaded = static_cast<FakeBehavior const&>(*mKit.made[0].behavior);
    EXPECT_FALSE(mKit.made[0].usesClone);
    EXPECT_FALSE(loaded.isClone);
    EXPECT_EQ(loaded.clones, 2);
    // The components were made in GUID order, so index i belongs to GUID i + 1: made[1] must carry
    // GUID 2 and made[2] GUID 3.
    for (int i : {1, 2})
    {
        EXPECT_TRUE(mKit.made[i].usesClone);
        EXPECT_EQ(static_cast<FakeBehavior const&>(*mKit.made[i].behavior).entityGUID, i + 1u);
    }
    EXPECT_EQ(mKit.made[2].controllerType, kControllerLightWeight);
    EXPECT_EQ(animalScale(components[0]), 1.0f) << "without \"EntityScale\"";
    EXPECT_EQ(animalScale(components[1]), 0.5f);
    for (unsigned int guid : {1u, 2u, 3u})
    {
        EXPECT_EQ(mFactory.getBehaviorComponent(guid), components[guid - 1]);
    }
    EXPECT_EQ(mFactory.getBehaviorComponent(4), nullptr);
    EXPECT_TRUE(mReports.reports.empty());
}

TEST_F(QXHavokFactoryTest, AFileThatDoesNotLoadIsReportedOnceAndALaterSuccessIsCached)
{
    mKit.failingFiles = {u"Animals/Broken.hkx"};
    IZKEntity& first = animal(1, "BrokenGraph", u"Animals/Broken.hkx");
    IZKEntity& second = animal(2, "BrokenGraph", u"Animals/Broken.hkx");

    EXPECT_EQ(create(mFactory, first), nullptr);
    EXPECT_EQ(create(mFactory, second), nullptr);
    EXPECT_EQ(mKit.loads, 2) << "a failure is not cached: the next entity tries again";
    // Two failed loads but one report: the retry for the second entity stays silent.
    ASSERT_EQ(mReports.reports.size(), 1u);
    EXPECT_NE(mReports.reports[0].find("BrokenGraph"), std::string::npos) << mReports.reports[0];
    EXPECT_NE(mReports.reports[0].find("Animals/Broken.hkx"), std::string::npos) << mReports.reports[0];

    // From here the same file loads. The count goes from 2 to 3 for the third animal, and the
    // fourth adds no load because it gets a clone.
    mKit.failingFiles.clear();
    EXPECT_NE(create(mFactory, animal(3, "BrokenGraph", u"Animals/Broken.hkx")), nullptr);
    EXPECT_NE(create(mFactory, animal(4, "BrokenGraph", u"Animals/Broken.hkx")), nullptr);
    EXPECT_EQ(mKit.loads, 3) << "the success is cached and cloned";
    EXPECT_TRUE(mKit.made.back().usesClone);
}

TEST_F(QXHavokFactoryTest, ADeletedEntitysComponentIsNoLongerFoundAndASecondComponentReplacesTheFirst)
{
    IZKEntity& kept = animal(1, "PrimaryGraph");
    IZKEntity& deleted = animal(2, "PrimaryGraph");
    create(mFactory, kept);
    // Same entity, second component: the lookup by GUID 1 has to return this one from now on.
    IZKBehaviorComponent* const later = create(mFactory, kept);
    ASSERT_NE(create(mFactory, deleted), nullptr);

    mManager.destroyEntity(&deleted);
    // The manager's update runs before the lookup, so the check sees the state after the deletion
    // has been processed.
    mManager.update();

    EXPECT_EQ(mFactory.getBehaviorComponent(2), nullptr);
    EXPECT_EQ(mFactory.getBehaviorComponent(1), later);
}

TEST_F(QXHavokFactoryTest, AnEntityWithoutPhysicsGetsNoComponentWithAReport)
{
    IZKEntity& loose = animal(1, "PrimaryGraph");
    loose.removeProperty(kPhysicsComponentToken);
    EXPECT_EQ(create(mFactory, loose), nullptr);
    ASSERT_EQ(mReports.reports.size(), 1u);
    EXPECT_NE(mReports.reports[0].find("physics component"), std::string::npos) << mReports.reports[0];
    EXPECT_EQ(mFactory.getBehaviorComponent(1), nullptr);
}

TEST_F(QXHavokFactoryTest, WithoutABehaviourKitNoComponentIsMadeAndNothingIsReported)
{
    // A local factory is needed because the fixture's own one has a kit. The null kit is the fifth
    // argument; the result is null as for a failed load, but without a report.
    QXHavokFactory factory(mBus, mResources, mWorld, nullptr, nullptr, mReports);
    EXPECT_EQ(create(factory, animal(1, "PrimaryGraph")), nullptr);
    EXPECT_TRUE(mReports.reports.empty());
}
