/*
 * Checks how particle messages sent on the bus turn into held systems, kills and attachments. A
 * test spawns entities, dispatches messages, then reads what the recording manager holds and what
 * the entity's stoppable vector contains. The second fixture builds on the first: its sweeper is
 * given no particle manager, so a direction message can reach one only through the triggerer on
 * the same bus. Entities and resource names must be in place before the dispatch, since the
 * results are read straight after it.
 */
#include "entity/particle/ZKParticleEventTriggerer.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/SettingFakes.h"
#include "entity/attachment/AttachmentFakes.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/particle/ZKASelfDestructingParticleAttachment.h"
#include "entity/particle/ZKDirectionalParticleSweeper.h"
#include "entity/render/RayCameraFakes.h"
#include "game/camera/IZKRCameraMgr.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"
#include "support/SurfaceMapperWithData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The current setting's entities are the test's own.
class WorldSetting : public FakeSetting
{
public:
    IZKEntityMgr* getEntityManager() const override { return world; }
    IZKEntityMgr* world = nullptr;
};

// Foliage gives a dust system under "ParticleSystem"; other surfaces give nothing.
ZKURefCountedPtr<IZKPropertyMap> foliageWithDust(ZKURefCountedPtr<IZKPropertyMap> surfaces,
                                                 ZKURefCountedPtr<IZKPropertyMap> foliage)
{
    foliage->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/dust"), kAllocBucketGeneral);
    surfaces->setProperty(ZKPropertyKey(ZKStringToken("Foliage")), foliage, kAllocBucketGeneral);
    return surfaces;
}

class ZKParticleEventTriggererTest : public EntityTest
{
protected:
    ZKParticleEventTriggererTest()
    {
        // This body runs after the triggerer has been constructed, so the triggerer must not need
        // the entity manager or the resource names until the first message arrives.
        mSetting.world = &mManager;
        mSettings.setting = &mSetting;
        mResources.add(u"fx/spark");
        mResources.add(u"fx/dust");
    }
    ZKURefCountedPtr<IZKPropertyMap> trigger(unsigned int type, unsigned int guid,
                                             char16_t const* system = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = description(guid);
        // Without a name the key is left out altogether rather than set to an empty name, which
        // gives the case of a trigger that names no system.
        if (system != nullptr)
        {
            map->setProperty(kParticleSystemToken, ZKUResourceName(system), kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
        return map;
    }
    static ZKUTransform at(float x, float y, float z)
    {
        ZKUTransform transform;
        transform.setTranslation(ZKUVector3(x, y, z));
        return transform;
    }

    ParticleResources mResources;
    RecordingParticleManager mParticles;
    WorldSetting mSetting;
    FakeSettingManager mSettings;
    SurfaceMapperWithData mSurfaces{foliageWithDust(newMap(), newMap())};
    FakeAttachmentMgr mAttachments;
    // Declared last because its initialiser uses the members above, which are built in declaration
    // order. It is also destroyed first, while the fakes it was given still exist.
    ZKParticleEventTriggerer mTriggerer{mBus, mParticles, mSettings, mResources, mSurfaces.mapper, mAttachments};
};

TEST_F(ZKParticleEventTriggererTest, AnEntitysTriggersPlayAtItsTransformAndStopTogether)
{
    IZKEntity& entity = spawn(5);
    entity.setWorldTransform(at(1.0f, 2.0f, 3.0f), false);

    ZKURefCountedPtr<IZKPropertyMap> stoppable = description(5);
    // The entity has no bone of this name, so this trigger covers the fallback from a bone's
    // transform to the entity's own.
    stoppable->setProperty(kBoneNameToken, ZKStringToken("NoSuchBone"), kAllocBucketGeneral);
    stoppable->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/spark"), kAllocBucketGeneral);
    stoppable->setProperty(kStoppableToken, true, kAllocBucketGeneral);
    // Four triggers go out for two expected systems: the third names no system and the fourth
    // addresses an entity that was not spawned.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::ParticleTriggerEvent, stoppable));
    trigger(ZKUMsg::ParticleTriggerEvent, 5, u"fx/spark");
    trigger(ZKUMsg::ParticleTriggerEvent, 5);
    trigger(ZKUMsg::ParticleTriggerEvent, 99, u"fx/spark");

    ASSERT_EQ(mParticles.held.size(), 2u);
    EXPECT_NE(mParticles.held[0].get(), mParticles.held[1].get());
    for (auto const& system : mParticles.held)
    {
        EXPECT_EQ(fake(system).transform.getTranslation().z, 3.0f) << "a missing bone plays at the entity";
        EXPECT_TRUE(fake(system).dieWhenEmpty);
        EXPECT_TRUE(system->isDrawn());
    }
    // Both systems play, but one was sent with kStoppableToken, so the entity remembers one. The
    // count has to be read before the stop event, which empties the vector.
    EXPECT_EQ(entity.getPropertyVector(kStoppableParticleSystemsToken)->size(), 1u);

    trigger(ZKUMsg::ParticleStopEvent, 5);
    EXPECT_EQ(fake(mParticles.held[0]).kills, 1);
    EXPECT_EQ(fake(mParticles.held[1]).kills, 0) << "only the stoppable one";
    EXPECT_EQ(entity.getPropertyVector(kStoppableParticleSystemsToken)->size(), 0u);
}

TEST_F(ZKParticleEventTriggererTest, StopsAndWithdrawalsOfNothingDoNothing)
{
    spawn(5);
    trigger(ZKUMsg::ParticleStopEvent, 5);
    trigger(ZKUMsg::ParticleStopEvent, 99);
    ZKURefCountedPtr<ZKRParticleSystem> const unheld = new FakeParticleSystem(ZKUResourceName(u"fx/x"), {});
    ZKURefCountedPtr<ZKRParticleSystem> const held = new FakeParticleSystem(ZKUResourceName(u"fx/y"), {});
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, held));

    // Withdrawing a system that was not registered must leave the list alone rather than drop some
    // other entry.
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, unheld));
    ASSERT_EQ(mParticles.held.size(), 1u);
    EXPECT_EQ(mParticles.held[0].get(), held.get());

    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, held));
    EXPECT_TRUE(mParticles.held.empty());
}

TEST_F(ZKParticleEventTriggererTest, PlaysAtTransformsAndForSurfacesThatNameASystem)
{
    mBus.dispatchMessage(
        ZKUParticleAtTransformEventMessage(at(7.0f, 0.0f, 0.0f), ZKUResourceName(u"fx/spark"), false));
    // This name was not added to the resources, so loading it fails. It is sent twice so that the
    // load count at the end can tell a remembered failure from a retry.
    mBus.dispatchMessage(
        ZKUParticleAtTransformEventMessage(at(7.0f, 0.0f, 0.0f), ZKUResourceName(u"fx/gone"), false));
    mBus.dispatchMessage(
        ZKUParticleAtTransformEventMessage(at(7.0f, 0.0f, 0.0f), ZKUResourceName(u"fx/gone"), false));
    for (eZKSurfaceType surface : {kSurfaceTypeFoliage, kSurfaceTypeDirt})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSurfaceTypeToken, surface, kAllocBucketGeneral);
        // The property key says which entry of the surface's map holds the system name. Foliage
        // leads to fx/dust that way, while dirt has no entry and plays nothing.
        map->setProperty(kPropertyKeyToken, kParticleSystemToken, kAllocBucketGeneral);
        map->setProperty(kTransformToken, at(0.0f, 8.0f, 0.0f), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::TriggerSurfaceParticlesAtTransform, map));
    }

    ASSERT_EQ(mParticles.held.size(), 2u);
    EXPECT_EQ(fake(mParticles.held[0]).transform.getTranslation().x, 7.0f);
    EXPECT_TRUE(mParticles.held[1]->getResourceName() == ZKUResourceName(u"fx/dust"));
    EXPECT_EQ(fake(mParticles.held[1]).transform.getTranslation().y, 8.0f);
    EXPECT_EQ(mResources.loads[ZKUResourceName(u"fx/gone")], 1) << "a failed name is not loaded again";
}

TEST_F(ZKParticleEventTriggererTest, AttachEventsHangSelfDestructingSystemsOnTheEntity)
{
    IZKEntity& entity = spawn(5);
    mAttachments.giveComponent(entity);
    spawn(6);
    ZKStringToken const bone("NoSuchBone");
    ZKUResourceName const spark(u"fx/spark");
    // Both messages for entity 5 make a system, but the flag in the last argument differs, so just
    // one ends up in the entity's stoppable vector. Entity 6 exists without an attachment
    // component and gets nothing.
    mBus.dispatchMessage(ZKUParticleAttachmentEventMessage(5, bone, spark, true));
    mBus.dispatchMessage(ZKUParticleAttachmentEventMessage(5, bone, spark, false));
    mBus.dispatchMessage(ZKUParticleAttachmentEventMessage(99, bone, spark, true));
    mBus.dispatchMessage(ZKUParticleAttachmentEventMessage(6, bone, spark, true));

    IZKEntityAttachmentComponent& component = *FakeAttachmentMgr::componentOf(entity);
    // The cast gives null for an attachment of another type, so the assertion below checks both
    // that something was attached and that it is the self-destructing kind.
    auto const* const first = dynamic_cast<ZKASelfDestructingParticleAttachment*>(
        component.getFirstAttachment(IZKAttachment::kParticle));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAttachmentName(), ZKStringToken("fx/spark"));
    ASSERT_EQ(mParticles.held.size(), 2u) << "none for an unknown entity or one without a component";
    EXPECT_TRUE(fake(mParticles.held[0]).dieWhenEmpty);
    EXPECT_EQ(entity.getPropertyVector(kStoppableParticleSystemsToken)->size(), 1u)
        << "only the stoppable one";
}

class ZKDirectionalParticleSweeperTest : public ZKParticleEventTriggererTest
{
protected:
    // The camera is set after the sweeper is built, so the sweeper has to ask for it when a
    // message arrives and not at construction.
    ZKDirectionalParticleSweeperTest() { mCameras.camera = &mCamera; }
    // The played system's transform.
    ZKUTransform sweep(ZKUTransform const& transform, ZKUVector3 const& direction)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kTransformToken, transform, kAllocBucketGeneral);
        map->setProperty(kDirectionVectorToken, direction, kAllocBucketGeneral);
        map->setProperty(kParticleSystemToken, ZKUResourceName(u"fx/spark"), kAllocBucketGeneral);
        mParticles.held.clear();
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ParticleTriggerInDirection, map));
        EXPECT_EQ(mParticles.held.size(), 1u);
        // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned,
        // so an empty list has to be handled before indexing.
        return mParticles.held.empty() ? ZKUTransform() : fake(mParticles.held[0]).transform;
    }

    RayCamera mCamera;
    Cameras mCameras;
    ZKDirectionalParticleSweeper mSweeper{mBus, mCameras};
};

TEST_F(ZKDirectionalParticleSweeperTest, TheSystemsZAxisTurnsTowardsTheScreenDirectionSeenFromTheCamera)
{
    struct Case
    {
        char const* what;
        ZKUVector3 ray;
        ZKUVector3 direction;
        ZKUVector3 expected;
    };
    // The ray is the way the camera looks, and right on the screen is the ray crossed with world
    // up: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), the last case. The direction's z of 5 or -3 must
    // not matter, and a length of 2 must not stretch the result.
    Case const cases[] = {
        {"up, camera along -Z", {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 5.0f}, {0.0f, 1.0f, 0.0f}},
        {"up, camera along +X", {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, -3.0f}, {0.0f, 1.0f, 0.0f}},
        {"right, camera along -Z", {0.0f, 0.0f, -1.0f}, {2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"right, camera along +X", {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (Case const& c : cases)
    {
        mCamera.ray = c.ray;
        ZKUTransform const played = sweep(at(4.0f, 5.0f, 6.0f), c.direction);
        ZKUVector3 const z = played.transformDirection(ZKUVector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(z.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(z.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(z.z, c.expected.z, 1e-3f) << c.what;
        ZKUVector3 const position = played.getTranslation();
        EXPECT_EQ(position.x, 4.0f) << c.what;
        EXPECT_EQ(position.y, 5.0f) << c.what;
        EXPECT_EQ(position.z, 6.0f) << c.what;
    }
}

TEST_F(ZKDirectionalParticleSweeperTest, NoScreenDirectionPlaysAtTheGivenTransform)
{
    ZKUTransform given;
    // The given transform is turned as well as moved, so a result that kept the position but
    // dropped the rotation would fail.
    given.set(0.7f, ZKUVector3(0.0f, 1.0f, 0.0f));
    given.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));

    // With x and y both zero nothing is left in the screen plane. Normalising that zero-length
    // vector would divide by zero, so the given transform has to come through unchanged.
    ZKUTransform const played = sweep(given, ZKUVector3(0.0f, 0.0f, 9.0f));

    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(played(row, col), given(row, col)) << row << "," << col;
            EXPECT_FALSE(std::isnan(played(row, col)));
        }
    }
}
} // namespace
