// Particle attachments: systems kept on an entity's bones, dummy points or origin, switched off
// and on by message, and self-destructing ones that leave once their system has died.
#include "core/math/MathTestUtil.h"
#include "core/message/BusTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/attachment/AttachmentFakes.h"
#include "entity/attachment/Placements.h"
#include "entity/particle/ParticleFakes.h"
#include "entity/particle/ZKASelfDestructingParticleAttachment.h"
#include "entity/particle/ZKParticleAttachmentFactory.h"
#include "logic/AllocationCounter.h"
#include "property/value/IZKPropertyVector.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives every test one loadable effect and a model with a different kind of anchor for each way of
// placing a system: an animated bone, a bone known only by its bind pose, and a dummy point.
// Systems are observed through the particle manager's list, and requests to remove an entity
// through the recorded ids.
class ZKParticleAttachmentTest : public EntityTest
{
protected:
    ZKParticleAttachmentTest()
    {
        mResources.add(u"fx/spark");
        // "Hand" is bone 3 and "Knee" bone 4. Only bone 3 is given an animated pose and only bone
        // 4 a bind pose, so a result shows which of the two sources was used.
        mModel->bones = {{"Hand", 3}, {"Knee", 4}};
        mModel->bindPose[4] = at(0.0f, 0.0f, 2.0f);
        mModel->dummies["Tip"] = at(1.0f, 0.0f, 0.0f);
        mAnimation->pose[3] = at(0.0f, 4.0f, 0.0f);
        // The cast is sound because this listener subscribes to RemoveSpawnedEntity alone, just
        // below.
        mRemovals.onMessage = [this](ZKUMessage const& message)
        { removed.push_back(static_cast<ZKUGUIDMessage const&>(message).getGUID()); };
        mRemovals.subscribe(ZKAMsg::RemoveSpawnedEntity);
    }
    // An entity with a model, an animated "Hand" and an attachment component.
    IZKEntity& entity(unsigned int guid)
    {
        // The model and animation are shared by all entities a test makes, so changing a pose
        // would affect each of them.
        IZKEntity& made = spawn(guid, "Holder");
        made.setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(mModel.get()),
                         kAllocBucketGeneral);
        made.setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(mAnimation.get()),
                         kAllocBucketGeneral);
        mAttachments.giveComponent(made);
        return made;
    }
    // Writes all three keys even when they are false. Tests that want no description at all pass
    // null instead, which the factory accepts as a plain attachment.
    ZKURefCountedPtr<IZKPropertyMap> keys(bool selfDestruct, bool destroyParent, bool stoppable)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kSelfDestructToken, selfDestruct, kAllocBucketGeneral);
        map->setProperty(kDestroyParentToken, destroyParent, kAllocBucketGeneral);
        map->setProperty(kStoppableToken, stoppable, kAllocBucketGeneral);
        return map;
    }
    // Creating and parenting are separate steps: the factory is told the entity, but the
    // attachment joins the entity's component only through parentAttachment. A null result from
    // the factory is passed back without being parented.
    IZKAttachment* attach(IZKEntity& onto, char const* system, char const* bone,
                          ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        IZKAttachment* const attachment =
            mFactory.create(ZKStringToken(system), ZKStringToken(bone), description, &onto);
        if (attachment != nullptr)
        {
            mAttachments.parentAttachment(attachment, &onto);
        }
        return attachment;
    }
    // Targeted at one entity's id, so attachments on other entities must not react.
    void enable(unsigned int guid, bool on)
    {
        mBus.dispatchTargetedMessage(guid, ZKUBoolMessage(ZKAMsg::EnableParticleAttachments, on));
    }
    // An entity without the list counts as 0, the same as one whose list is empty.
    static unsigned long stoppables(IZKEntity const& holder)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list =
            holder.getPropertyVector(kStoppableParticleSystemsToken);
        return list ? list->size() : 0;
    }

    ParticleResources mResources;
    RecordingParticleManager mParticles;
    ZKURefCountedPtr<FakeModelComponent> mModel{new FakeModelComponent};
    ZKURefCountedPtr<FakeAnimationComponent> mAnimation{new FakeAnimationComponent};
    BusLog mLog;
    LoggingListener mRemovals{"removals", 0, mBus, mLog};
    std::vector<unsigned int> removed;
    FakeAttachmentMgr mAttachments;
    // Declared last because its initialiser takes the resources, attachment manager and particle
    // manager above it.
    ZKParticleAttachmentFactory mFactory{mResources, mAttachments, mParticles, mBus};
};

TEST_F(ZKParticleAttachmentTest, TheFactoryReadsTheSelfDestructKeysOnlyForSelfDestructingAttachments)
{
    struct Case
    {
        char const* what;
        bool selfDestruct;
        bool destroyParent;
        bool stoppable;
        bool expectSelfDestructing;
        unsigned long expectStoppables;
    };
    // The second row sets the two extra keys without selfDestruct and still expects a plain
    // attachment with no stoppable entry, so those keys count only together with it.
    Case const cases[] = {
        {"plain", false, false, false, false, 0},
        {"destroy-parent and stoppable unread", false, true, true, false, 0},
        {"self-destructing", true, false, false, true, 0},
        {"self-destructing and stoppable", true, false, true, true, 1},
    };
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        IZKEntity& holder = entity(++guid);
        // Each case gets a fresh entity and an empty list, so the single system found below
        // belongs to this case.
        mParticles.held.clear();
        IZKAttachment* const attachment =
            attach(holder, "fx/spark", "", keys(c.selfDestruct, c.destroyParent, c.stoppable));
        ASSERT_NE(attachment, nullptr) << c.what;
        EXPECT_EQ(attachment->getType(), IZKAttachment::kParticle) << c.what;
        EXPECT_EQ(attachment->getAttachmentName(), ZKStringToken("fx/spark")) << c.what;
        EXPECT_EQ(dynamic_cast<ZKASelfDestructingParticleAttachment*>(attachment) != nullptr,
                  c.expectSelfDestructing)
            << c.what;
        EXPECT_EQ(FakeAttachmentMgr::componentOf(holder)->getFirstAttachment(IZKAttachment::kParticle),
                  attachment)
            << "both kinds report the particle type: " << c.what;
        ASSERT_EQ(mParticles.held.size(), 1u) << c.what;
        EXPECT_TRUE(mParticles.held[0]->getResourceName() == ZKUResourceName(u"fx/spark")) << c.what;
        // Only a self-destructing attachment tells its system to die when empty; a plain one
        // leaves the flag false.
        EXPECT_EQ(fake(mParticles.held[0]).dieWhenEmpty, c.expectSelfDestructing) << c.what;
        EXPECT_EQ(stoppables(holder), c.expectStoppables) << c.what;
    }
    // With no entity to attach to, the factory returns null even though the effect itself could be
    // loaded.
    EXPECT_EQ(mFactory.create(ZKStringToken("fx/spark"), ZKStringToken(), nullptr, nullptr), nullptr);
}

TEST_F(ZKParticleAttachmentTest, SwitchingOffAndOnRemakesAndPlacesTheSystemOnlyWhenNoneRuns)
{
    IZKEntity& holder = entity(5);
    IZKEntity& other = entity(6);
    holder.setWorldTransform(at(3.0f, 0.0f, 0.0f), false);
    attach(holder, "fx/spark", "", nullptr);
    attach(other, "fx/spark", "", nullptr);
    ASSERT_EQ(mParticles.held.size(), 2u);
    ZKRParticleSystem* const first = mParticles.held[0].get();

    enable(5, false);
    ASSERT_EQ(mParticles.held.size(), 1u) << "the other entity's stays";
    // The entity moves while its system is off. The remade system has to appear at 4 rather than
    // at the old 3, and without waiting for an update of the attachments.
    holder.setWorldTransform(at(4.0f, 0.0f, 0.0f), false);
    enable(5, true);
    ASSERT_EQ(mParticles.held.size(), 2u);
    // The new system is added at the end, so the other entity's is now at 0 and this one at 1.
    ZKRParticleSystem* const remade = mParticles.held[1].get();
    EXPECT_EQ(fake(mParticles.held[1]).transform.getTranslation().x, 4.0f) << "placed at once";

    // Switching on what is already on must neither add a second system nor replace the running
    // one.
    enable(5, true);
    ASSERT_EQ(mParticles.held.size(), 2u);
    EXPECT_EQ(mParticles.held[1].get(), remade) << "a running system stays";
    EXPECT_NE(remade, first);
}

TEST_F(ZKParticleAttachmentTest, TheSystemFollowsABoneABindPoseBoneADummyPointOrTheEntity)
{
    struct Case
    {
        char const* bone;
        ZKUVector3 expected;
    };
    // The entity stands at (5, 0, 0), a quarter turn about +Y.
    Case const cases[] = {
        {"Hand", {5.0f, 4.0f, 0.0f}},    {"Knee", {7.0f, 0.0f, 0.0f}}, {"Tip", {5.0f, 0.0f, -1.0f}},
        {"Nowhere", {5.0f, 0.0f, 0.0f}}, {"", {5.0f, 0.0f, 0.0f}},
    };
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        IZKEntity& holder = entity(++guid);
        holder.setWorldTransform(turnedAt(0.0f, 0.0f, 0.0f), false);
        mParticles.held.clear();
        attach(holder, "fx/spark", c.bone, nullptr);
        // Moved after attaching, so the expected places can come only from the update. Left as
        // first placed, "Knee" would still be at x = 2.
        holder.setWorldTransform(turnedAt(5.0f, 0.0f, 0.0f), false);
        mAttachments.update();
        ASSERT_EQ(mParticles.held.size(), 1u) << c.bone;
        EXPECT_TRUE(VectorNear(fake(mParticles.held[0]).transform.getTranslation(), c.expected)) << c.bone;
    }
}

TEST_F(ZKParticleAttachmentTest, ASelfDestructingAttachmentLeavesOnceTheManagerHasDroppedItsSystem)
{
    struct Case
    {
        char const* what;
        bool destroyParent;
        bool stoppable;
        unsigned long stoppablesLeft;
    };
    Case const cases[] = {
        {"plain", false, false, 0},
        {"stoppable: the entry goes with it", false, true, 0},
        {"destroy-parent: the entity is removed instead", true, true, 1},
    };
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        IZKEntity& holder = entity(++guid);
        // The recorded ids are shared by all cases and have to be emptied, or an earlier request
        // would show up in this one.
        removed.clear();
        mParticles.held.clear();
        attach(holder, "fx/spark", "", keys(true, c.destroyParent, c.stoppable));
        IZKEntityAttachmentComponent& component = *FakeAttachmentMgr::componentOf(holder);

        holder.setWorldTransform(at(2.0f, 0.0f, 0.0f), false);
        // While the manager still holds the system, repeated updates must move it along and leave
        // the attachment in place.
        mAttachments.update();
        mAttachments.update();
        ASSERT_NE(component.getFirstAttachment(IZKAttachment::kParticle), nullptr) << c.what;
        EXPECT_EQ(fake(mParticles.held[0]).transform.getTranslation().x, 2.0f) << "still placed: " << c.what;
        EXPECT_EQ(stoppables(holder), c.stoppable ? 1u : 0u) << c.what;

        // Plays the manager dropping a system that has died; the attachment finds out at its next
        // update, not at this moment.
        mParticles.held.clear();
        mAttachments.update();
        EXPECT_EQ(component.getFirstAttachment(IZKAttachment::kParticle), nullptr) << c.what;
        EXPECT_EQ(stoppables(holder), c.stoppablesLeft) << c.what;
        // The entity's removal is asked for by message, once, and only in the destroy-parent case.
        EXPECT_EQ(removed, c.destroyParent ? std::vector<unsigned int>{guid} : std::vector<unsigned int>{})
            << c.what;
        // After one more update the manager's registry must be empty too, so no attachment goes on
        // being updated after it has left.
        mAttachments.update();
        EXPECT_TRUE(mAttachments.registry.getAttachmentList().empty()) << c.what;
    }
}

TEST_F(ZKParticleAttachmentTest, ASystemThatDidNotLoadLeavesAPlainAttachmentWaitingAndASelfDestructingOneGone)
{
    IZKEntity& plainHolder = entity(5);
    IZKEntity& keptHolder = entity(6);
    IZKEntity& removedHolder = entity(7);
    // The same missing effect is attached in three ways. None of them puts a system in the
    // manager, and they differ only in what the next update does.
    attach(plainHolder, "fx/missing", "", nullptr);
    attach(keptHolder, "fx/missing", "", keys(true, false, true));
    attach(removedHolder, "fx/missing", "", keys(true, true, true));
    EXPECT_TRUE(mParticles.held.empty());

    mAttachments.update();

    EXPECT_NE(FakeAttachmentMgr::componentOf(plainHolder)->getFirstAttachment(IZKAttachment::kParticle),
              nullptr);
    EXPECT_EQ(FakeAttachmentMgr::componentOf(keptHolder)->getFirstAttachment(IZKAttachment::kParticle),
              nullptr);
    EXPECT_EQ(FakeAttachmentMgr::componentOf(removedHolder)->getFirstAttachment(IZKAttachment::kParticle),
              nullptr);
    // Only entity 7 asked for its parent to be destroyed, so only its id is recorded, although the
    // system never ran.
    EXPECT_EQ(removed, std::vector<unsigned int>{7});
    EXPECT_EQ(stoppables(keptHolder), 0u);

    enable(5, true);
    // Three attachments made one failed load each, and switching the plain one on makes the
    // fourth.
    EXPECT_EQ(mResources.loads[ZKUResourceName(u"fx/missing")], 4) << "switching on tries again";
}

TEST_F(ZKParticleAttachmentTest, ASelfDestructingSystemSwitchedOffWaitsAndComesBackStoppable)
{
    IZKEntity& holder = entity(5);
    attach(holder, "fx/spark", "", keys(true, false, true));
    enable(5, false);
    EXPECT_EQ(stoppables(holder), 0u) << "a switched-off system is no longer stoppable";
    // The manager holds no system here either, yet the attachment must survive the update: being
    // switched off is not the same as having died.
    mAttachments.update();
    ASSERT_NE(FakeAttachmentMgr::componentOf(holder)->getFirstAttachment(IZKAttachment::kParticle), nullptr);

    enable(5, true);
    ASSERT_EQ(mParticles.held.size(), 1u);
    // The system made on switching on is a new one, so it has to be told again to die when empty
    // and be listed again as stoppable.
    EXPECT_TRUE(fake(mParticles.held[0]).dieWhenEmpty);
    EXPECT_EQ(stoppables(holder), 1u);
    // From here the usual ending applies, so having been switched off once does not stop the
    // attachment from leaving later.
    mParticles.held.clear();
    mAttachments.update();
    EXPECT_EQ(FakeAttachmentMgr::componentOf(holder)->getFirstAttachment(IZKAttachment::kParticle), nullptr);
    EXPECT_EQ(stoppables(holder), 0u);
}

TEST_F(ZKParticleAttachmentTest, PlacingSystemsAllocatesNothing)
{
    IZKEntity& holder = entity(5);
    // The four names cover an animated bone, a bind pose, a dummy point and the fallback to the
    // entity itself, so each way of finding a place is measured.
    for (char const* bone : {"Hand", "Knee", "Tip", "Nowhere"})
    {
        attach(holder, "fx/spark", bone, nullptr);
    }
    attach(holder, "fx/spark", "Hand", keys(true, false, true));
    // One update before counting starts keeps first-time work out of the measurement.
    mAttachments.update();

    AllocationCounter const counter;
    for (int frame = 0; frame < 5; ++frame)
    {
        // Moving the entity lies inside the counted stretch as well, so it too must not allocate.
        holder.setWorldTransform(at(static_cast<float>(frame), 0.0f, 0.0f), false);
        mAttachments.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    // Shows that the loop really placed something. Systems are listed in the order they were
    // attached, so index 3 is "Nowhere", which follows the entity to the last frame's x of 4.
    EXPECT_EQ(fake(mParticles.held[3]).transform.getTranslation().x, 4.0f);
}
} // namespace
