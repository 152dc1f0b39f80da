// The game's attachment component, registry and manager.
#include "entity/EntityTestSupport.h"
#include "entity/attachment/Placements.h"
#include "entity/ZKEntityVectorGroup.h"
#include "entity/attachment/IZKAttachmentFactory.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "game/animal/QXAttachmentSetManager.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/PropertyTestSupport.h"
#include "property/keys/AttachmentType.h"
#include "property/value/ZKPropertyVector.h"
#include "game/entity/QXEntityAttachmentComponent.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEntityAttachmentRegistry.h"
#include "logic/AllocationCounter.h"
#include "resource/eMotionType.h"
#include "sound/IZKSoundEmitterEntityAttachment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// An attachment of any kind that logs its calls and, like the real ones, registers when made and
// unregisters when deleted.
class QXLoggingAttachment : public IZKSoundEmitterEntityAttachment
{
public:
    QXLoggingAttachment(IZKEntityAttachmentRegistry& registry, AttachmentSystemType type, char const* name,
                        std::vector<std::string>& log, IZKEntity const* entity = nullptr)
        : mRegistry(registry), mType(type), mName(name), mLog(log), mpEntity(entity)
    {
        // Runs after the initializer list, so the type and name can already be read by the
        // registry.
        mRegistry.registerAttachment(this);
    }
    // Deleting an attachment is enough to take it out of the registry, where the removal waits for
    // the next update. The registry therefore has to outlive each attachment made with it.
    ~QXLoggingAttachment() override { mRegistry.unregisterAttachment(this); }

    void update() override
    {
        mLog.push_back("update " + std::string(mName.getStr().c_str()));
        // Lets a test change the set of attachments from inside the manager's own pass over them.
        // The call is logged first, so the log shows the update even if the hook alters the set.
        if (onUpdate)
        {
            onUpdate();
        }
    }
    AttachmentSystemType getType() const override { return mType; }
    ZKStringToken const& getAttachmentName() const override { return mName; }
    void handleEntityAddedToWorld() override { mLog.push_back("added " + std::string(mName.getStr().c_str())); }
    void handleEntityRemovedFromWorld() override
    {
        mLog.push_back("removed " + std::string(mName.getStr().c_str()));
    }
    IZKEntity const* getEntity() const override { return mpEntity; }
    IZKSoundEmitter* getEmitter() const override { return nullptr; }

    std::function<void()> onUpdate;

private:
    IZKEntityAttachmentRegistry& mRegistry;
    AttachmentSystemType mType;
    ZKStringToken mName;
    std::vector<std::string>& mLog;
    // The entity this attachment reports as its own, which need not be the one whose component
    // holds it. The sound finder is tested against this value; it is null unless a test passes
    // one.
    IZKEntity const* mpEntity;
};

// Fixture with the manager under test, one model shared by the parents and one log shared by the
// logging attachments. Owners made by parent() are remembered so that they can be emptied before
// the manager goes.
class QXEntityAttachmentTest : public EntityTest
{
protected:
    // The one bone these tests give the model. A name left out of the map, such as "Tail", is how
    // a test gets a bone lookup that fails.
    QXEntityAttachmentTest() { mModel->bones["Hand"] = 3; }
    // Attachments die while the registry they unregister from still stands.
    ~QXEntityAttachmentTest() override
    {
        // A destructor's body runs before the members are destroyed, so mAttachments is still
        // whole here. The base fixture with its entities goes after those members, so an
        // attachment released along with its entity would unregister too late.
        for (IZKEntity* const owner : mOwners)
        {
            mAttachments.orphanAllAttachments(owner);
        }
    }

    // An entity with a model that has a "Hand" and the game's attachment component.
    IZKEntity& parent(unsigned int guid, char const* name = "Parent")
    {
        IZKEntity& entity = spawn(guid, name);
        entity.setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(mModel),
                           kAllocBucketGeneral);
        // The component gets the same registry that logging() gives its attachments, so the
        // component, the attachments and the manager all work on one list.
        entity.setProperty(
            kAttachmentComponentToken,
            ZKURefCountedPtr<IZKEntityAttachmentComponent>(
                new QXEntityAttachmentComponent(&mAttachments.getRegistry())),
            kAllocBucketGeneral);
        // The destructor empties just the owners listed here. An entity given an attachment
        // component in some other way would have to be orphaned by its test.
        mOwners.push_back(&entity);
        return entity;
    }
    IZKEntity& child(unsigned int guid, eMotionType motion, char const* name = "Child")
    {
        IZKEntity& entity = spawn(guid, name);
        // The motion type decides whether parentAttachment accepts the child. A child gets neither
        // model nor attachment component, so it can be hung on something but is not set up as a
        // parent.
        entity.setProperty(kMotionTypeToken, motion, kAllocBucketGeneral);
        return entity;
    }
    static IZKEntityAttachmentComponent& componentOf(IZKEntity const& entity)
    {
        // Dereferences the stored pointer unchecked, so it is meant for entities made by parent(),
        // which have the component.
        return *entity.getPropertyConst<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    }
    QXLoggingAttachment* logging(IZKAttachment::AttachmentSystemType type, char const* name,
                                 IZKEntity const* entity = nullptr)
    {
        // The caller gets a bare pointer and must either hand it to a component, which then owns
        // it, or delete it.
        return new QXLoggingAttachment(mAttachments.getRegistry(), type, name, mLog, entity);
    }

    ZKURefCountedPtr<FakeModelComponent> mModel{new FakeModelComponent};
    std::vector<std::string> mLog;
    // Declared before mAttachments, which is constructed with it. Members are destroyed in reverse
    // order, so the handler also outlives the manager.
    RecordingErrorHandler mReports;
    QXEntityAttachmentMgr mAttachments{mBus, mReports};
    std::vector<IZKEntity*> mOwners;
};

TEST_F(QXEntityAttachmentTest, TheRegistryAppliesRegistrationsThenRemovalsInItsUpdate)
{
    // A registry of its own, apart from the manager's, so the test decides when each update
    // happens. It is declared before the attachments because their destructors call it.
    QXEntityAttachmentRegistry registry;
    std::vector<std::string> log;
    QXLoggingAttachment twice(registry, IZKAttachment::kParticle, "Twice", log);
    registry.registerAttachment(&twice);
    {
        // Registers and unregisters inside this block, so both requests are pending when the
        // update comes. Registrations have to be applied first: the other way round, the removal
        // would find nothing to remove and the pointer to the destroyed object would then go live.
        QXLoggingAttachment brief(registry, IZKAttachment::kParticle, "Brief", log);
    }
    EXPECT_TRUE(registry.getAttachmentList().empty()) << "nothing is live before the update";

    registry.update();

    ASSERT_EQ(registry.getAttachmentList().size(), 1u) << "registered twice, live once; the brief one never";
    EXPECT_EQ(registry.getAttachmentList()[0], &twice);
    registry.unregisterAttachment(&twice);
    registry.unregisterAttachment(&twice);
    registry.update();
    EXPECT_TRUE(registry.getAttachmentList().empty()) << "a second removal of the same has no effect";
}

TEST_F(QXEntityAttachmentTest, TheUpdateSkipsAttachmentsDeletedByAnEarlierOneAndTakesInNewOnesAtOnce)
{
    IZKEntity& owner = parent(1);
    QXLoggingAttachment* const first = logging(IZKAttachment::kParticle, "First");
    QXLoggingAttachment* const second = logging(IZKAttachment::kParticle, "Second");
    mAttachments.parentAttachment(first, &owner);
    mAttachments.parentAttachment(second, &owner);
    // Makes First and Second live. The log is cleared afterwards, so what follows records the next
    // frame alone.
    mAttachments.update();
    mLog.clear();

    // While First is being updated it deletes Second, which comes later in the same pass, and adds
    // Third. Second's destructor only queues its removal, so the manager has to look at that queue
    // before each call or it would use a deleted object. Third is queued too: it misses this pass
    // but is live when the update returns, giving First and Third, two in all. The hook clears
    // itself because a second run would use the deleted pointer again.
    first->onUpdate = [&]
    {
        mAttachments.orphanAttachment(&owner, second, true);
        mAttachments.parentAttachment(logging(IZKAttachment::kParticle, "Third"), &owner);
        first->onUpdate = nullptr;
    };
    mAttachments.update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"update First"})) << "the deleted one is not updated";
    EXPECT_EQ(mAttachments.getRegistry().getAttachmentList().size(), 2u) << "the new one is live at the frame's end";

    mLog.clear();
    mAttachments.update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"update First", "update Third"}));
}

TEST_F(QXEntityAttachmentTest, OnlyEntityAndParticleAttachmentsCanBeDropped)
{
    IZKEntity& owner = parent(1);
    IZKEntityAttachmentComponent& component = componentOf(owner);
    struct Case
    {
        IZKAttachment::AttachmentSystemType type;
        bool dropped;
    };
    // Entity and particle attachments come off and the call returns true. Sound emitters and
    // existence responses stay on and it returns false.
    for (Case const& c : {Case{IZKAttachment::kEntity, true}, Case{IZKAttachment::kParticle, true},
                          Case{IZKAttachment::kSoundEmitter, false},
                          Case{IZKAttachment::kExistenceStateChangeResponse, false}})
    {
        // All four share a name, so the check below looks them up by type. Each case has a type of
        // its own, which keeps a refused attachment from an earlier case out of the result.
        QXLoggingAttachment* const attachment = logging(c.type, "Any");
        component.addAttachment(attachment);
        EXPECT_EQ(component.dropAttachment(attachment, false), c.dropped) << c.type;
        EXPECT_EQ(component.getFirstAttachment(c.type) == nullptr, c.dropped) << c.type;
        // Dropping with false leaves the object alive and gives it back, so the test must delete
        // it. A refused one still belongs to the component and goes when the fixture's destructor
        // empties the owner.
        if (c.dropped)
        {
            delete attachment;
        }
    }
    // Null is turned down with false, even when deletion is asked for.
    EXPECT_FALSE(component.dropAttachment(nullptr, true));
}

TEST_F(QXEntityAttachmentTest, EnteringAndLeavingTheWorldReachEveryAttachmentInOrder)
{
    IZKEntity& owner = parent(1);
    mAttachments.parentAttachment(logging(IZKAttachment::kParticle, "A"), &owner);
    mAttachments.parentAttachment(logging(IZKAttachment::kExistenceStateChangeResponse, "B"), &owner);
    componentOf(owner).notifyEntityAddedToWorld();
    componentOf(owner).notifyEntityRemovedFromWorld();
    // The order is that of adding, across different types, and leaving the world runs in the same
    // order as entering it, not in reverse.
    EXPECT_EQ(mLog, (std::vector<std::string>{"added A", "added B", "removed A", "removed B"}));
}

TEST_F(QXEntityAttachmentTest, FixedAndDynamicChildrenHangOnTheBoneAndOtherMotionTypesAreRefused)
{
    IZKEntity& owner = parent(1);
    owner.setWorldTransform(at(1, 2, 3), false);
    struct Case
    {
        eMotionType motion;
        char const* bone;
        bool attached;
    };
    unsigned int guid = 10;
    // The first two cases attach: fixed on "Hand", and dynamic with an empty bone name, which
    // counts as no bone and not as a missing one. Keyframed and none are refused although "Hand"
    // exists, so the motion type alone can decide. The last has an accepted motion type but asks
    // for "Tail", which the model lacks.
    for (Case const& c : {Case{kMotionFixed, "Hand", true}, Case{kMotionDynamic, "", true},
                          Case{kMotionKeyframed, "Hand", false}, Case{kMotionNone, "Hand", false},
                          Case{kMotionDynamic, "Tail", false}})
    {
        // Cleared for each case, so the count below is this case's own: none on success, exactly
        // one on refusal.
        mReports.reports.clear();
        IZKEntity& hung = child(++guid, c.motion);
        mAttachments.parentAttachment(&hung, &owner, ZKStringToken(c.bone), ZKUTransform());
        // Registrations are only queued until an update, so the finder is asked after one.
        mAttachments.update();
        ZKEntityAttachment* const found = mAttachments.findEntityAttachmentForChild(hung);
        EXPECT_EQ(found != nullptr, c.attached) << c.motion << " " << c.bone;
        EXPECT_EQ(mReports.reports.size(), c.attached ? 0u : 1u) << c.motion << " " << c.bone;
        if (found != nullptr)
        {
            EXPECT_EQ(found->getParentEntity(), &owner);
            // A successful attachment also writes the parent's guid, here 1, into the child.
            EXPECT_EQ(hung.getUnsignedInt(kParentGUIDToken), 1u);
        }
    }
    EXPECT_EQ(mAttachments.createEntityAttachment(nullptr, &owner, nullptr, &owner, ZKStringToken(), ZKUTransform()),
              nullptr)
        << "no model";
}

TEST_F(QXEntityAttachmentTest, TheFindersSkipAttachmentsWaitingForRemoval)
{
    IZKEntity& owner = parent(1);
    IZKEntity& hung = child(2, kMotionDynamic);
    mAttachments.parentAttachment(&hung, &owner, ZKStringToken(), ZKUTransform());
    // The sound reports hung as its entity but is held by owner's component. The finder goes by
    // the reported entity, so asking for hung gives the sound and asking for owner gives null.
    QXLoggingAttachment* const sound = logging(IZKAttachment::kSoundEmitter, "Voice", &hung);
    mAttachments.parentAttachment(sound, &owner);
    mAttachments.update();
    ASSERT_NE(mAttachments.findEntityAttachmentForChild(hung), nullptr);
    ASSERT_EQ(mAttachments.findSoundAttachmentForChild(hung), sound);
    EXPECT_EQ(mAttachments.findSoundAttachmentForChild(owner), nullptr);

    // Both deleted: they wait in the removal list until the next update and must not be read.
    mAttachments.orphanAttachment(&owner, mAttachments.findEntityAttachmentForChild(hung), true);
    // Takes the sound off the component without deleting it, which leaves the next line to do so
    // once. The cast is there because removeAttachment is called on the concrete class.
    static_cast<QXEntityAttachmentComponent&>(componentOf(owner)).removeAttachment(sound);
    delete sound;

    // No update has run since the deletions, so the registry has not yet applied the queued
    // removals. The finders must compare pointers with the removal queue before reading an
    // attachment, or they would ask a deleted object for its type or entity.
    EXPECT_EQ(mAttachments.findEntityAttachmentForChild(hung), nullptr);
    EXPECT_EQ(mAttachments.findSoundAttachmentForChild(hung), nullptr);
}

TEST_F(QXEntityAttachmentTest, AChildLeavingTheWorldIsTakenOffItsParentWhoseOtherAttachmentsStay)
{
    IZKEntity& owner = parent(1);
    IZKEntity& leaving = child(2, kMotionFixed, "Leaving");
    IZKEntity& staying = child(3, kMotionFixed, "Staying");
    mAttachments.parentAttachment(&leaving, &owner, ZKStringToken("Hand"), ZKUTransform());
    mAttachments.parentAttachment(&staying, &owner, ZKStringToken("Hand"), ZKUTransform());
    mAttachments.parentAttachment(logging(IZKAttachment::kParticle, "Sparkle"), &owner);
    mAttachments.update();

    // Nothing here asks mAttachments to orphan the child; leaving the world has to be enough to
    // bring that about.
    mManager.removeEntityFromWorld(leaving);
    mAttachments.update();

    EXPECT_EQ(mAttachments.findEntityAttachmentForChild(leaving), nullptr);
    EXPECT_NE(mAttachments.findEntityAttachmentForChild(staying), nullptr);
    EXPECT_NE(componentOf(owner).getFirstAttachment(ZKStringToken("Sparkle")), nullptr);
    // What stays live is the attachment of Staying and the particle. A count of 1 would mean that
    // the parent had lost more than the child that left.
    EXPECT_EQ(mAttachments.getRegistry().getAttachmentList().size(), 2u);
}

TEST_F(QXEntityAttachmentTest, ResetForgetsTheLiveAttachmentsWithoutDeletingThem)
{
    IZKEntity& owner = parent(1);
    mAttachments.parentAttachment(logging(IZKAttachment::kParticle, "Kept"), &owner);
    mAttachments.update();
    // Forgetting is limited to the registry's list, and the component goes on owning the
    // attachment. When the fixture later orphans the owner, "Kept" unregisters although it is no
    // longer live, which the registry has to accept.
    mAttachments.reset();
    mLog.clear();
    mAttachments.update();
    EXPECT_TRUE(mLog.empty());
    EXPECT_NE(componentOf(owner).getFirstAttachment(ZKStringToken("Kept")), nullptr);
}

TEST_F(QXEntityAttachmentTest, UpdatingInTheSteadyStateAllocatesNothing)
{
    IZKEntity& owner = parent(1);
    std::vector<IZKEntity*> children;
    // Guids 2 to 51 give fifty children, all hung on one parent without a bone and one unit above
    // it.
    for (unsigned int guid = 2; guid < 52; ++guid)
    {
        IZKEntity& hung = child(guid, kMotionDynamic);
        mAttachments.parentAttachment(&hung, &owner, ZKStringToken(), at(0.0f, 1.0f, 0.0f));
        children.push_back(&hung);
    }
    // Takes in the fifty registrations before counting starts, so storage that grows for them is
    // not held against the steady frames.
    mAttachments.update();

    AllocationCounter const counter;
    for (int frame = 0; frame < 5; ++frame)
    {
        // The parent moves in each frame, so the update has real work to do while nothing may be
        // allocated. The last frame is 4, which puts the parent at x = 4, y = 0 and a child with
        // offset (0, 1, 0) at x = 4, y = 1, as checked below.
        owner.setWorldTransform(at(static_cast<float>(frame), 0.0f, 0.0f), false);
        mAttachments.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(children.back()->getWorldTranslation().x, 4.0f);
    EXPECT_EQ(children.back()->getWorldTranslation().y, 1.0f);
}

// Makes logging attachments of one kind and records what it was asked for.
class QXRecordingAttachmentFactory : public IZKAttachmentFactory
{
public:
    QXRecordingAttachmentFactory(IZKEntityAttachmentRegistry& registry, std::vector<std::string>& created,
                                 std::vector<std::string>& log, int& deleted)
        : mRegistry(registry), mCreated(created), mLog(log), mDeleted(deleted)
    {
    }
    // The count is a reference to the test's own variable, so it can still be read once the
    // factory is gone.
    ~QXRecordingAttachmentFactory() override { ++mDeleted; }

    IZKAttachment* create(ZKStringToken const& name, ZKStringToken const& bone, ZKURefCountedPtr<IZKPropertyMap>,
                          IZKEntity const* entity) override
    {
        // Gives lines such as "Bubbles@Spot on Pond", or "Splash@ on Pond" when the description
        // has no bone. The entity is dereferenced, so a caller must pass one; the property map is
        // ignored.
        mCreated.push_back( std::string(name.getStr().c_str()) + "@" + bone.getStr().c_str() + " on " +
                       entity->getName().getStr().c_str());
        // The result is a particle attachment whatever type the factory was added for, so even the
        // sound emitter "Echo" is one. Tests therefore look these up by name.
        return new QXLoggingAttachment(mRegistry, IZKAttachment::kParticle, name.getStr().c_str(), mLog, entity);
    }

private:
    IZKEntityAttachmentRegistry& mRegistry;
    std::vector<std::string>& mCreated;
    std::vector<std::string>& mLog;
    int& mDeleted;
};

class QXAttachmentSetManagerTest : public QXEntityAttachmentTest
{
protected:
    static ZKURefCountedPtr<IZKPropertyMap> description(AttachmentType type, char const* name,
                                                        char const* bone = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kAttachmentTypeToken, type, kAllocBucketGeneral);
        map->setProperty(kAttachmentNameToken, ZKStringToken(name), kAllocBucketGeneral);
        // Without a bone the property is left out altogether rather than set to an empty name.
        if (bone != nullptr)
        {
            map->setProperty(kBoneNameToken, ZKStringToken(bone), kAllocBucketGeneral);
        }
        return map;
    }
    static void describe(IZKEntity& entity, std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> descriptions)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : descriptions)
        {
            // A null map is added as an entry like any other; one test uses this to check that
            // such an entry is passed over.
            list->addProperty(kPropertyType_propertymap, makeValue(map));
        }
        entity.setProperty(kAttachmentDescriptionListToken, list, kAllocBucketGeneral);
    }
    QXRecordingAttachmentFactory* factory()
    {
        // Comes back as a bare pointer for addAttachmentFactory, which takes ownership: a factory
        // that is replaced gets deleted by the set manager.
        return new QXRecordingAttachmentFactory(mAttachments.getRegistry(), mCreated, mLog, mDeletedFactories);
    }
    // Collects the group's attachments and makes them, as the entity manager does.
    void create(ZKEntityVectorGroup& group)
    {
        QXAttachmentSetManager::AttachmentList list;
        // Collecting and making are separate passes. The whole group is walked before anything is
        // attached, and the one list is then applied to the group, where children are found by
        // name.
        for (IZKEntity* entity = group.getFirstEntity(); entity != nullptr; entity = group.getNextEntity())
        {
            mSets.addEntityAttachments(*entity, list);
        }
        mSets.applyAttachments(group, list);
        // Makes the queued registrations live, so the finders can be asked right after create().
        mAttachments.update();
    }

    std::vector<std::string> mCreated;
    int mDeletedFactories = 0;
    // Declared last so that it is destroyed first. Factories it still owns then write to
    // mDeletedFactories, which has to exist at that moment.
    QXAttachmentSetManager mSets{mAttachments};
};

TEST_F(QXAttachmentSetManagerTest, EachEntityAttachmentTakesTheNextFreeNamedMemberAndKeepsItWhereTheDescriptionSays)
{
    IZKEntity& owner = parent(1, "Owner");
    owner.setWorldTransform(at(1, 2, 3), false);
    IZKEntity& first = child(2, kMotionFixed, "Tag");
    IZKEntity& second = child(3, kMotionDynamic, "Tag");
    // A keyframed child is refused by parentAttachment in the motion type test, yet here it has to
    // end up attached like the others.
    IZKEntity& loose = child(4, kMotionKeyframed, "Loose");
    loose.setWorldTransform(at(7, 0, 0), false);
    ZKURefCountedPtr<IZKPropertyMap> const third = description(kAttachmentTypeEntity, "Tag", "Hand");
    // Three descriptions ask for "Tag" but the group has two members of that name. The first two
    // take one each, and the third must come away with nothing rather than attach a member twice.
    // "Nobody" matches no member at all.
    describe(owner, {description(kAttachmentTypeEntity, "Tag", "Hand"), description(kAttachmentTypeEntity, "Tag", "Hand"),
                     third, description(kAttachmentTypeEntity, "Loose"), description(kAttachmentTypeEntity, "Nobody")});
    ZKEntityVectorGroup group(mBus);
    for (IZKEntity* entity : {&owner, &first, &second, &loose})
    {
        group.addEntityToGroup(entity);
    }

    create(group);

    for (IZKEntity* hung : {&first, &second, &loose})
    {
        ZKEntityAttachment* const attachment = mAttachments.findEntityAttachmentForChild(*hung);
        ASSERT_NE(attachment, nullptr) << hung->getId();
        EXPECT_EQ(attachment->getParentEntity(), &owner);
        EXPECT_TRUE(hung->getBool(kPhysicsDisabledToken, false)) << hung->getId();
    }
    EXPECT_EQ(componentOf(owner).getFirstAttachment(IZKAttachment::kEntity) != nullptr, true);
    // The child stood at x = 7 and its parent stands at x = 1. The old world position is now used
    // as the offset from the parent, hence 1 + 7 = 8.
    EXPECT_NEAR(loose.getWorldTransform().getTranslation().x, 8.0f, 1e-4f)
        << "without a bone the child keeps its world place, now relative to its parent";
    EXPECT_TRUE(mReports.reports.empty()) << "a third \"Tag\" and \"Nobody\" find no child and are dropped silently";
}

TEST_F(QXAttachmentSetManagerTest, OtherKindsComeFromTheirTypesFactoryAndOneSoundEmitterIsTakenPerEntity)
{
    mSets.addAttachmentFactory(kAttachmentTypeParticleSystem, factory());
    mSets.addAttachmentFactory(kAttachmentTypeSoundEmitter, factory());
    // The second factory for the particle type takes the place of the first, so three additions
    // leave two factories and one deletion.
    mSets.addAttachmentFactory(kAttachmentTypeParticleSystem, factory());
    EXPECT_EQ(mDeletedFactories, 1) << "a replaced factory is deleted";
    EXPECT_EQ(mSets.getNumFactories(), 2u);
    IZKEntity& pond = parent(1, "Pond");
    IZKEntity& rock = parent(2, "Rock");
    // Two of the five entries lead to an attachment. "Drip" is this entity's second sound emitter
    // and is passed over, "NoFactory" has a type no factory was added for, and the last entry is
    // null. The limit of one emitter is per entity, so Rock still gets "Echo".
    describe(pond, {description(kAttachmentTypeParticleSystem, "Bubbles", "Spot"),
                    description(kAttachmentTypeSoundEmitter, "Splash"), description(kAttachmentTypeSoundEmitter, "Drip"),
                    description(kAttachmentTypeExistenceStateChangeResponse, "NoFactory"), nullptr});
    describe(rock, {description(kAttachmentTypeSoundEmitter, "Echo")});
    ZKEntityVectorGroup group(mBus);
    group.addEntityToGroup(&pond);
    group.addEntityToGroup(&rock);

    create(group);

    EXPECT_EQ(mCreated, (std::vector<std::string>{"Bubbles@Spot on Pond", "Splash@ on Pond", "Echo@ on Rock"}));
    EXPECT_NE(componentOf(pond).getFirstAttachment(ZKStringToken("Bubbles")), nullptr);
    EXPECT_NE(componentOf(rock).getFirstAttachment(ZKStringToken("Echo")), nullptr);
    QXAttachmentSetManager::AttachmentList list;
    // A null description is answered with false and must leave no half-filled entry in the list.
    EXPECT_FALSE(mSets.addAttachment(pond, nullptr, list));
    EXPECT_TRUE(list.empty());
}
