// Attachments: entities hung on entities, the attachment component, the existence-state-change
// responses, the releaser and the position updaters.
#include "core/math/MathTestUtil.h"
#include "core/math/ZKEntityCollector.h"
#include "core/message/BusTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "entity/EntityTestSupport.h"
#include "entity/SettingFakes.h"
#include "entity/attachment/AttachmentFakes.h"
#include "entity/attachment/Placements.h"
#include "entity/attachment/ZKAPositionUpdaterByBaseTransform.h"
#include "entity/attachment/ZKAPositionUpdaterByBone.h"
#include "entity/attachment/ZKAttachmentReleaser.h"
#include "entity/attachment/ZKExistenceStateChangeResponseAttachment.h"
#include "entity/attachment/ZKExistenceStateChangeResponseAttachmentFactory.h"
#include "logic/AllocationCounter.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/eMotionType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Every bone the model has stands at one transform.
class FixedBoneTransform : public IZKBoneTransform
{
public:
    explicit FixedBoneTransform(ZKUTransform transform) : mTransform(transform) {}
    bool getBoneTransform(ZKBone const&, ZKUTransform& out) const override
    {
        out = mTransform;
        return true;
    }

private:
    ZKUTransform mTransform;
};

class ZKAttachmentTest : public EntityTest
{
protected:
    // The index matters to the position updater test, which poses bone 3 to move the hand.
    ZKAttachmentTest() { mModel->bones["Hand"] = 3; }
    // A parent with an attachment component and a model with a "Hand".
    IZKEntity& parent(unsigned int guid)
    {
        IZKEntity& entity = spawn(guid, "Parent");
        entity.setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(mModel),
                           kAllocBucketGeneral);
        mAttachments.giveComponent(entity);
        return entity;
    }
    // Goes through the manager's factory with a fixed bone transform, so a test can choose where
    // the bone stands. An empty bone name hangs the child on the parent's own transform and leaves
    // boneAt without effect. Returns null if the setup fails.
    ZKEntityAttachment* hang(IZKEntity& child, IZKEntity& onto, char const* bone, ZKUTransform const& offset,
                             ZKUTransform const& boneAt = ZKUTransform())
    {
        auto* const attachment = mAttachments.createEntityAttachment(
            new FixedBoneTransform(boneAt), &onto, mModel.get(), &child, ZKStringToken(bone), offset);
        if (!attachment->setupAttachment())
        {
            delete attachment;
            return nullptr;
        }
        // The component takes over the attachment here; until then a failed setup has to delete it
        // by hand.
        mAttachments.parentAttachment(attachment, &onto);
        return attachment;
    }

    ZKURefCountedPtr<FakeModelComponent> mModel{new FakeModelComponent};
    FakeAttachmentMgr mAttachments;
};

TEST_F(ZKAttachmentTest, AChildOfAFixedParentIsPlacedOnItsFirstElevenUpdatesOnly)
{
    struct Case
    {
        char const* what;
        bool hasMotionType;
        eMotionType motion;
        // Counts the setup too: a fixed parent gives 1 + 10 of the 14 updates = 11, the others 1 +
        // 14 = 15.
        int placements;
    };
    // The setup places once; then 14 updates.
    Case const cases[] = {
        {"fixed", true, kMotionFixed, 11},
        {"dynamic", true, kMotionDynamic, 15},
        {"keyframed", true, kMotionKeyframed, 15},
        {"no motion type counts as not fixed", false, kMotionNone, 15},
    };
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        IZKEntity& onto = parent(++guid);
        IZKEntity& child = spawn(++guid, "Child");
        if (c.hasMotionType)
        {
            onto.setProperty(kMotionTypeToken, c.motion, kAllocBucketGeneral);
        }
        else
        {
            // An absent property is its own case, separate from one that holds kMotionNone.
            onto.removeProperty(kMotionTypeToken);
        }
        ZKEntityAttachment* const attachment = hang(child, onto, "", at(0.0f, 1.0f, 0.0f));
        ASSERT_NE(attachment, nullptr);
        // The offset's height of 1 shows that the setup has already placed the child, before the
        // first update.
        int placements = child.getWorldTranslation().y == 1.0f ? 1 : 0;
        for (int frame = 1; frame < 15; ++frame)
        {
            // The parent stands at a new x in each frame, so a skipped placement leaves the child
            // at an earlier x and is not counted. Small whole numbers are exact as floats, so
            // comparing with == works.
            onto.setWorldTransform(at(static_cast<float>(frame), 0.0f, 0.0f), false);
            attachment->update();
            placements += child.getWorldTranslation().x == static_cast<float>(frame) ? 1 : 0;
        }
        EXPECT_EQ(placements, c.placements) << c.what;
    }
}

TEST_F(ZKAttachmentTest, AChildIsPlacedAtTheOffsetInItsParentsOrBonesFrame)
{
    IZKEntity& onto = parent(10);
    // The turn sends +X to -Z, so an offset applied in world axes would end in a different place
    // from one applied in the parent's frame.
    onto.setWorldTransform(turnedAt(5.0f, 0.0f, 0.0f), false);
    IZKEntity& onOrigin = spawn(11, "OnOrigin");
    IZKEntity& onHand = spawn(12, "OnHand");
    IZKEntity& onTail = spawn(13, "OnTail");

    ASSERT_NE(hang(onOrigin, onto, "", at(1.0f, 0.0f, 0.0f)), nullptr);
    ASSERT_NE(hang(onHand, onto, "Hand", at(1.0f, 0.0f, 0.0f), turnedAt(0.0f, 7.0f, 0.0f)), nullptr);
    EXPECT_EQ(hang(onTail, onto, "Tail", at(1.0f, 0.0f, 0.0f)), nullptr) << "the model has no tail";

    // The offset (1, 0, 0) turns into (0, 0, -1), and adding the parent's position (5, 0, 0) gives
    // (5, 0, -1).
    EXPECT_TRUE(VectorNear(onOrigin.getWorldTranslation(), ZKUVector3{5.0f, 0.0f, -1.0f}))
        << "offset turned with the parent";
    // The bone transform is taken as a place in the world, so the parent's x of 5 is not added:
    // (0, 0, -1) + (0, 7, 0) = (0, 7, -1).
    EXPECT_TRUE(VectorNear(onHand.getWorldTranslation(), ZKUVector3{0.0f, 7.0f, -1.0f}))
        << "offset turned with the bone";
    // The parent's GUID is written even to the child whose hanging failed, so having it does not
    // prove that a child is attached.
    for (IZKEntity const* child : {&onOrigin, &onHand, &onTail})
    {
        EXPECT_EQ(child->getPropertyConst<unsigned int>(kParentGUIDToken), 10u)
            << child->getName().getStr().c_str();
    }
    EXPECT_TRUE(onOrigin.getPropertyConst<bool>(kAttachedToken));
    EXPECT_TRUE(onHand.getPropertyConst<bool>(kAttachedToken));

    // Registrations wait for this update. Three attachments registered and the discarded one
    // unregistered, which leaves two on the list; the lookup by child works from here on.
    mAttachments.update();
    EXPECT_EQ(mAttachments.registry.getAttachmentList().size(), 2u)
        << "the discarded one unregistered itself";
    EXPECT_EQ(mAttachments.findEntityAttachmentForChild(onHand)->getAttachedEntity(), &onHand);
}

TEST_F(ZKAttachmentTest, TheManagersOwnParentingFindsTheBoneThroughTheModel)
{
    IZKEntity& onto = parent(10);
    IZKEntity& child = spawn(11, "Child");
    IZKEntity& lost = spawn(12, "Lost");
    mAttachments.parentAttachment(&child, &onto, ZKStringToken("Hand"), at(0.0f, 0.0f, 0.0f));
    mAttachments.parentAttachment(&lost, &onto, ZKStringToken("Tail"), at(0.0f, 0.0f, 0.0f));

    IZKEntityAttachmentComponent& component = *FakeAttachmentMgr::componentOf(onto);
    // The model knows a hand but no tail, so the second attachment failed its setup and was
    // deleted before it could reach the component.
    EXPECT_NE(component.getFirstAttachment(ZKStringToken("Child")), nullptr);
    EXPECT_EQ(component.getFirstAttachment(ZKStringToken("Lost")), nullptr);
}

// Records what is done to it; reports the type it is given.
class NamedAttachment : public IZKAttachment
{
public:
    // Keeps a reference to the list of deaths, which must therefore outlive the attachment.
    NamedAttachment(char const* name, AttachmentSystemType type, std::vector<std::string>& deaths)
        : mName(name), mType(type), mDeaths(deaths)
    {
    }
    // Writing the name on destruction lets a test see whether and when an owner deleted the
    // attachment.
    ~NamedAttachment() override { mDeaths.push_back(mName.getStr().c_str()); }
    void update() override {}
    AttachmentSystemType getType() const override { return mType; }
    ZKStringToken const& getAttachmentName() const override { return mName; }

private:
    ZKStringToken mName;
    AttachmentSystemType mType;
    std::vector<std::string>& mDeaths;
};

TEST_F(ZKAttachmentTest, TheComponentFindsDropsCollectsAndDestroysItsAttachments)
{
    IZKEntity& onto = parent(10);
    IZKEntity& first = spawn(11, "First");
    IZKEntity& second = spawn(12, "Second");
    ZKEntityAttachmentComponent& component =
        static_cast<ZKEntityAttachmentComponent&>(*FakeAttachmentMgr::componentOf(onto));
    std::vector<std::string> deaths;
    // The test hands sparks over for good, takes sound back later and never adds other, so it must
    // delete the last two itself.
    auto* const sound = new NamedAttachment("Sound", IZKAttachment::kSoundEmitter, deaths);
    auto* const sparks = new NamedAttachment("Sparks", IZKAttachment::kParticle, deaths);
    auto* const other = new NamedAttachment("Other", IZKAttachment::kParticle, deaths);
    // The kinds are added interleaved (sound, entity, particle, entity), so a search by type has
    // to pass over attachments of other kinds.
    component.addAttachment(sound);
    ZKEntityAttachment* const firstHung = hang(first, onto, "", at(0.0f, 0.0f, 0.0f));
    component.addAttachment(sparks);
    hang(second, onto, "", at(0.0f, 0.0f, 0.0f));

    EXPECT_EQ(component.getFirstAttachment(IZKAttachment::kParticle), sparks);
    EXPECT_EQ(component.getFirstAttachment(IZKAttachment::kEntity), firstHung);
    EXPECT_EQ(component.getFirstAttachment(IZKAttachment::kExistenceStateChangeResponse), nullptr);
    auto const* const named =
        dynamic_cast<ZKEntityAttachment*>(component.getFirstAttachment(ZKStringToken("Second")));
    ASSERT_NE(named, nullptr) << "an entity attachment is named after its child";
    EXPECT_EQ(named->getAttachedEntity(), &second);

    ZKEntityCollector collected;
    // Entities come out in the order they were hung; the sound and the particles have no entity to
    // give.
    component.collectEntitiesAttachedTo(collected);
    EXPECT_EQ(std::vector<IZKEntity*>(collected.begin(), collected.end()),
              (std::vector<IZKEntity*>{&first, &second}));

    // A failed drop must not delete, even though destruction is asked for: the component does not
    // own this one.
    EXPECT_FALSE(component.dropAttachment(other, true)) << "not held";
    EXPECT_TRUE(deaths.empty());
    // Removing differs from dropping: the component lets go without destroying or unregistering,
    // and ownership returns to the caller.
    component.removeAttachment(sound);
    EXPECT_EQ(component.getFirstAttachment(ZKStringToken("Sound")), nullptr);
    EXPECT_EQ(mAttachments.registry.unregistrations[sound], 0);

    // Puts the two hung attachments on the registry's list first, so that the drop has something
    // to take off.
    mAttachments.update();
    EXPECT_TRUE(component.dropAttachment(firstHung, true));
    // The attachment is already deleted; its pointer serves merely as a key here.
    EXPECT_EQ(mAttachments.registry.unregistrations[firstHung], 2) << "by itself and by the component";
    mAttachments.update();
    EXPECT_EQ(mAttachments.registry.getAttachmentList().size(), 1u)
        << "the second unregistration did nothing";

    // The component still holds Sparks and the second child's attachment. Sound was removed and
    // Other never added, so Sparks is the one name in the list of deaths.
    component.destroyAllAttachments();
    EXPECT_EQ(deaths, (std::vector<std::string>{"Sparks"}));
    EXPECT_EQ(component.getFirstAttachment(IZKAttachment::kEntity), nullptr);
    mAttachments.update();
    EXPECT_TRUE(mAttachments.registry.getAttachmentList().empty());
    delete sound;
    delete other;
}

class ZKExistenceStateChangeResponseTest : public EntityTest
{
protected:
    ZKExistenceStateChangeResponseTest()
    {
        // The message factory gets prototypes for these two types alone, so the made-up name in
        // the test below yields no message.
        mMessages.registerMessagePrototype(ZKAMsg::EntityDeleting, new ZKUMessage(ZKAMsg::EntityDeleting));
        mMessages.registerMessagePrototype(ZKAMsg::ReleaseAttachments,
                                           new ZKUMessage(ZKAMsg::ReleaseAttachments));
        for (unsigned int type : {ZKAMsg::EntityDeleting, ZKAMsg::ReleaseAttachments})
        {
            mAnyone.subscribe(type);
            // One listener hears messages aimed at entity 7, the other untargeted ones, so the log
            // shows which way a message was sent.
            mBus.subscribeToTargetedMessage(7, type, &mEntity7);
        }
    }
    // Takes back the constructor's targeted subscriptions while the listener and the bus still
    // exist; members are destroyed after this body.
    ~ZKExistenceStateChangeResponseTest() override
    {
        for (unsigned int type : {ZKAMsg::EntityDeleting, ZKAMsg::ReleaseAttachments})
        {
            mBus.unsubscribeToTargetedMessage(7, type, &mEntity7);
        }
    }
    // An event: a map naming the message type, targeted or not.
    ZKURefCountedPtr<IZKPropertyMap> event(char const* type, bool targeted)
    {
        ZKURefCountedPtr<IZKPropertyMap> message = newMap();
        message->setProperty(ktypeToken, ZKStringToken(type), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> element = newMap();
        // The type sits one map deeper, inside the message description, while the targeted flag
        // stays on the element itself.
        element->setProperty(kMessageDescriptionToken, message, kAllocBucketGeneral);
        element->setProperty(kTargetedToken, targeted, kAllocBucketGeneral);
        return element;
    }
    static void append(IZKPropertyVector& list, ZKURefCountedPtr<IZKPropertyMap> const& element)
    {
        list.addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                        kAllocBucketGeneral, element));
    }
    std::string type(unsigned int id) { return std::to_string(id); }

    ZKUMessageFactory mMessages;
    BusLog mLog;
    LoggingListener mAnyone{"anyone", 0, mBus, mLog};
    LoggingListener mEntity7{"entity7", 0, mBus, mLog};
};

TEST_F(ZKExistenceStateChangeResponseTest, EnteringAndLeavingSendTheirEventsSkippingWhatMakesNoMessage)
{
    IZKEntity& entity = spawn(7, "Seven");
    // Two usable events surround three that make no message: an int instead of a map, an unknown
    // type name and a map without a description. The log must hold just the two, in list order, so
    // a bad element may not stop the ones after it.
    ZKURefCountedPtr<IZKPropertyVector> const activate(new ZKPropertyVector);
    append(*activate, event("EntityDeleting", true));
    activate->addProperty(kPropertyType_int,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
    append(*activate, event("NoSuchMessage", false));
    append(*activate, newMap());
    append(*activate, event("ReleaseAttachments", false));
    ZKURefCountedPtr<IZKPropertyVector> const deactivate(new ZKPropertyVector);
    append(*deactivate, event("ReleaseAttachments", true));
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kActivateEventsToken, activate, kAllocBucketGeneral);
    description->setProperty(kDeactivateEventsToken, deactivate, kAllocBucketGeneral);

    ZKExistenceStateChangeResponseAttachmentFactory factory(mBus, mMessages);
    // The second token does not become the attachment's name, which is checked below to be the
    // first one.
    std::unique_ptr<IZKAttachment> const withEntity(
        factory.create(ZKStringToken("Lights"), ZKStringToken("Ignored"), description, &entity));
    std::unique_ptr<IZKAttachment> const withoutEntity(
        factory.create(ZKStringToken("Lights"), ZKStringToken(), description, nullptr));
    std::unique_ptr<IZKAttachment> const withoutDescription(
        factory.create(ZKStringToken("Quiet"), ZKStringToken(), nullptr, &entity));
    EXPECT_EQ(withEntity->getType(), IZKAttachment::kExistenceStateChangeResponse);
    EXPECT_EQ(withEntity->getAttachmentName(), ZKStringToken("Lights"));

    // Messages go out on entering and leaving the world, not on updates.
    withEntity->update();
    EXPECT_TRUE(mLog.empty());
    withEntity->handleEntityAddedToWorld();
    EXPECT_EQ(mLog, (BusLog{"entity7:" + type(ZKAMsg::EntityDeleting),
                            "anyone:" + type(ZKAMsg::ReleaseAttachments)}));
    mLog.clear();
    withEntity->handleEntityRemovedFromWorld();
    // The same targeted event, but this attachment has no entity whose GUID could be the target.
    withoutEntity->handleEntityRemovedFromWorld();
    EXPECT_EQ(mLog, (BusLog{"entity7:" + type(ZKAMsg::ReleaseAttachments),
                            "anyone:" + type(ZKAMsg::ReleaseAttachments)}))
        << "targeted without an entity goes untargeted";
    mLog.clear();
    // A null description is accepted and leaves nothing to send in either direction.
    withoutDescription->handleEntityAddedToWorld();
    withoutDescription->handleEntityRemovedFromWorld();
    EXPECT_TRUE(mLog.empty());
}

class ZKAttachmentReleaserTest : public ZKAttachmentTest
{
protected:
    ZKAttachmentReleaserTest() { mSettings.setting = &mSetting; }
    // Drives the releaser the way the game does, by a message on the bus; a null impulse leaves
    // the property out of the map altogether.
    void release(unsigned int guid, ZKUVector3 const* impulse)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = description(guid);
        if (impulse != nullptr)
        {
            map->setProperty(kImpulseToken, *impulse, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ReleaseAttachments, map));
    }

    class WorldSetting : public FakeSetting
    {
    public:
        IZKEntityMgr* getEntityManager() const override { return world; }
        // Stays null until a test sets it, which stands for a setting without an entity manager.
        IZKEntityMgr* world = nullptr;
    };
    WorldSetting mSetting;
    FakeSettingManager mSettings;
    // Declared last because it is built from the settings manager above; it is also the first
    // member to be destroyed.
    ZKAttachmentReleaser mReleaser{mBus, mAttachments, mSettings};
};

TEST_F(ZKAttachmentReleaserTest, ReleasedEntitiesGoBackToPhysicsWithTheImpulseOrNone)
{
    mSetting.world = &mManager;
    ZKUVector3 const push(0.0f, 3.0f, 0.0f);
    struct Case
    {
        char const* what;
        ZKUVector3 const* impulse;
        ZKUVector3 expected;
    };
    Case const cases[] = {{"with impulse", &push, push}, {"without impulse", nullptr, {0.0f, 0.0f, 0.0f}}};
    unsigned int guid = 100;
    for (Case const& c : cases)
    {
        IZKEntity& onto = parent(++guid);
        unsigned int const parentGUID = guid;
        IZKEntity& child = spawn(++guid, "Child");
        // Marks the child as out of physics, so the check at the end of the loop shows that the
        // release clears the flag.
        child.setProperty(kPhysicsDisabledToken, true, kAllocBucketGeneral);
        child.setWorldTransform(at(2.0f, 0.0f, 0.0f), false);
        IZKEntity& bare = spawn(++guid, "Bare");
        // A child without a physics component must come off its parent as well, and must not stop
        // the release of the others.
        bare.removeProperty(kPhysicsComponentToken);
        std::vector<std::string> deaths;
        // Attachments that are not entities are destroyed by a release. This one writes to a list
        // local to the loop body, so it has to die before the iteration ends.
        FakeAttachmentMgr::componentOf(onto)->addAttachment(new NamedAttachment("Sound", 4, deaths));
        hang(child, onto, "", at(0.0f, 1.0f, 0.0f));
        hang(bare, onto, "", at(0.0f, 1.0f, 0.0f));
        FakePhysicsComponent& physics = physicsOf(child);
        // Read after hanging, so that the comparison below counts what the release adds and
        // nothing earlier.
        int const added = physics.added;

        release(parentGUID, c.impulse);

        EXPECT_EQ(deaths, std::vector<std::string>{"Sound"}) << c.what;
        EXPECT_EQ(FakeAttachmentMgr::componentOf(onto)->getFirstAttachment(IZKAttachment::kEntity), nullptr);
        EXPECT_EQ(physics.added, added + 1) << c.what;
        // Physics must take the child over where the attachment last put it, both when it is added
        // and when it is teleported.
        EXPECT_TRUE(VectorNear(physics.addedAt.getTranslation(), child.getWorldTranslation())) << c.what;
        ASSERT_EQ(physics.teleportedTo.size(), 1u) << c.what;
        EXPECT_TRUE(VectorNear(physics.teleportedTo[0], child.getWorldTranslation())) << c.what;
        // One impulse arrives in both cases; without one in the message it is the zero vector.
        ASSERT_EQ(physics.impulses.size(), 1u) << c.what;
        EXPECT_TRUE(VectorNear(physics.impulses[0], c.expected)) << c.what;
        EXPECT_FALSE(child.getPropertyConst<bool>(kPhysicsDisabledToken)) << c.what;
    }
}

TEST_F(ZKAttachmentReleaserTest, AReleaseForAnUnknownEntityOrWithoutASettingDoesNothing)
{
    IZKEntity& onto = parent(10);
    IZKEntity& child = spawn(11, "Child");
    hang(child, onto, "", at(0.0f, 0.0f, 0.0f));
    // The setting has no entity manager yet, so even the GUID of a real parent releases nothing.
    release(10, nullptr);
    mSetting.world = &mManager;
    // Now the world can be searched, but it has no entity 99. The child must still hang on its
    // parent after both attempts.
    release(99, nullptr);
    EXPECT_NE(FakeAttachmentMgr::componentOf(onto)->getFirstAttachment(IZKAttachment::kEntity), nullptr);
    EXPECT_TRUE(physicsOf(child).impulses.empty());
}

TEST_F(ZKAttachmentTest, PositionUpdatersGiveABonesOrTheEntitysPositionAndTheEntitysFacing)
{
    ZKURefCountedPtr<FakeAnimationComponent> const animation(new FakeAnimationComponent);
    // Bone 3 is the model's hand. Its pose is relative to the entity, unlike the fixed bone
    // transforms used for hanging.
    animation->pose[3] = at(0.0f, 4.0f, 0.0f);
    IZKEntity& entity = parent(10);
    entity.setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(animation.get()),
                       kAllocBucketGeneral);
    // The hand lies on the axis of the turn, so (0, 4, 0) stays as it is and the entity's position
    // makes it (5, 4, 0). A missing bone falls back to the entity's own position.
    entity.setWorldTransform(turnedAt(5.0f, 0.0f, 0.0f), false);
    struct Case
    {
        char const* what;
        std::unique_ptr<IZKAPositionUpdater> updater;
        ZKUVector3 position;
    };
    Case cases[] = {
        {"base transform", std::make_unique<ZKAPositionUpdaterByBaseTransform>(entity), {5.0f, 0.0f, 0.0f}},
        {"bone",
         std::make_unique<ZKAPositionUpdaterByBone>(entity, ZKStringToken("Hand")),
         {5.0f, 4.0f, 0.0f}},
        {"missing bone",
         std::make_unique<ZKAPositionUpdaterByBone>(entity, ZKStringToken("Tail")),
         {5.0f, 0.0f, 0.0f}},
    };
    for (Case& c : cases)
    {
        // Starts away from the expected values, so an updater that leaves the position untouched
        // fails.
        ZKUVector3 position(9.0f, 9.0f, 9.0f);
        ZKUVector3 direction;
        c.updater->getPositionInfo(position, direction);
        EXPECT_TRUE(VectorNear(position, c.position)) << c.what;
        // The quarter turn takes +Z to +X, so the entity faces (1, 0, 0). The bone does not
        // influence the direction.
        EXPECT_TRUE(VectorNear(direction, ZKUVector3{1.0f, 0.0f, 0.0f})) << c.what;
    }
}

TEST_F(ZKAttachmentTest, UpdatingAttachmentsAllocatesNothing)
{
    IZKEntity& onto = parent(10);
    // A dynamic parent keeps its children being placed on every update; a fixed one would stop
    // after eleven placements and leave less to measure.
    onto.setProperty(kMotionTypeToken, kMotionDynamic, kAllocBucketGeneral);
    IZKEntity& onOrigin = spawn(11, "OnOrigin");
    IZKEntity& onHand = spawn(12, "OnHand");
    hang(onOrigin, onto, "", at(0.0f, 1.0f, 0.0f));
    hang(onHand, onto, "Hand", at(0.0f, 1.0f, 0.0f), at(0.0f, 2.0f, 0.0f));
    // The first update moves the pending registrations onto the registry's list, which may
    // allocate, so it has to run before counting starts.
    mAttachments.update();

    AllocationCounter const counter;
    for (int frame = 0; frame < 5; ++frame)
    {
        onto.setWorldTransform(at(static_cast<float>(frame), 0.0f, 0.0f), false);
        mAttachments.update();
    }
    // Read straight after the loop, before other code can allocate.
    EXPECT_EQ(counter.allocations(), 0u);
    // The last frame puts the parent at x = 4. The child being there shows that the updates did
    // their work and were not free of allocations by doing nothing.
    EXPECT_EQ(onOrigin.getWorldTranslation().x, 4.0f);
}
} // namespace
