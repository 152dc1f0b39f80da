/*
 * Checks three sorts of action built from property-map descriptions: one that drives a controller,
 * one that does nothing and one that writes a value into a perception record. The fake controller
 * manager makes a controller just for the actor type and the expected entity, and that controller
 * reports its updates and its deletion into the manager's own fields. A test can therefore still
 * read the outcome after the action and its controller are gone. The remaining tests watch
 * perception records and the variable table to see what an action changed.
 */
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/rules/ZKControllerActionAdapterFactory.h"
#include "logic/rules/ZKNullActionFactory.h"
#include "logic/rules/ZKSetPerceptionInfoActionFactory.h"
#include "logic/rules/ZKSetPerceptionInfoValueAction.h"

#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"

#include <memory>

namespace
{
// Counts its updates; notes its deletion.
class CountingController final : public IZKController
{
public:
    // Both references point into the ActorControllers that made the controller. It has to outlive
    // the controller, because the destructor still writes through mDeleted.
    CountingController(int& updates, bool& deleted) : mUpdates(updates), mDeleted(deleted) {}
    ~CountingController() override { mDeleted = true; }
    void processMessage(ZKUMessage const&) override {}
    void update() override { ++mUpdates; }
    unsigned int getId() const override { return 0; }

private:
    int& mUpdates;
    bool& mDeleted;
};

// Makes a counting controller for "Actor" descriptions about the entity it expects; nothing else.
class ActorControllers final : public IZKControllerFactoryManager
{
public:
    IZKController* createController(IZKUMessageHandler&, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override
    {
        // Reading the type by pointer makes an absent one show up as null, which is checked before
        // the dereference below. With a default value it could not be told from a stored type.
        auto const* const type =
            description->getPropertyPointerConst<ZKControllerFactoryTypes::eControllerFactoryTypes>(
                kControllerFactoryTypeToken);
        bool const actor = type != nullptr && *type == ZKControllerFactoryTypes::kActor;
        return actor && entity.getGUID() == expectedGuid ? new CountingController(updates, deleted) : nullptr;
    }
    void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes,
                              IZKControllerFactory*) override
    {
    }

    // A test that wants a controller must first set this to the GUID of the entity its description
    // is about.
    unsigned int expectedGuid = 0;
    int updates = 0;
    bool deleted = false;
};

class ZKControllerActionAdapterTest : public PerceptionTest
{
protected:
    // mFactory is initialized from mControllers, so this member has to be declared first.
    ActorControllers mControllers;
    ZKControllerActionAdapterFactory mFactory{mBus, mControllers};
};
} // namespace

TEST_F(ZKControllerActionAdapterTest, EachExecutionIsOneUpdateOfTheOwnedController)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_Self);
    description->setProperty(kControllerFactoryTypeToken, ZKControllerFactoryTypes::kActor,
                             kAllocBucketGeneral);
    mControllers.expectedGuid = 1; // the animal
    std::unique_ptr<IZKAction> action(mFactory.create(description));
    ASSERT_NE(action, nullptr);
    action->execute();
    action->execute();
    EXPECT_EQ(mControllers.updates, 2);
    // Deleting the action must run the controller's destructor, which sets the flag checked next.
    action.reset();
    EXPECT_TRUE(mControllers.deleted) << "the adapter owns its controller";
}

// The factory still returns an action when no controller can be had, whether the type is absent or
// is one the manager doesn't answer. Executing that action is allowed and has no effect.
TEST_F(ZKControllerActionAdapterTest, WithoutAControllerTheAdapterDoesNothing)
{
    struct Case
    {
        char const* name;
        // When false, the type below is never written to the description and its value doesn't
        // matter.
        bool typed;
        ZKControllerFactoryTypes::eControllerFactoryTypes type;
    } const cases[] = {
        {"no controller type", false, ZKControllerFactoryTypes::kActor},
        {"a type no factory answers", true, ZKControllerFactoryTypes::kEmotionController},
    };
    for (Case const& c : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_Self);
        if (c.typed)
        {
            description->setProperty(kControllerFactoryTypeToken, c.type, kAllocBucketGeneral);
        }
        std::unique_ptr<IZKAction> const action(mFactory.create(description));
        ASSERT_NE(action, nullptr) << c.name;
        action->execute();
        EXPECT_EQ(mControllers.updates, 0) << c.name;
    }
}

TEST_F(ZKControllerActionAdapterTest, TheNullActionChangesNothing)
{
    // A live record and a stored variable give the null action something it could change; both
    // must keep the values set here.
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    food.activationCount = 3.0f;
    mTable->setProperty(ZKPropertyKey(ZKStringToken("Rate")), 1.5f, kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const action(ZKNullActionFactory().create(about(ePerceptionInfo_Food)));
    ASSERT_NE(action, nullptr);
    action->execute();
    EXPECT_EQ(food.activationCount, 3.0f);
    EXPECT_EQ(mTable->getFloat(ZKPropertyKey(ZKStringToken("Rate")), 0.0f), 1.5f);
}

// A missing table or a dead entity makes the factory return null. A missing record type doesn't:
// the action is built and falls back to another slot.
TEST_F(ZKControllerActionAdapterTest, PerceptionValueActionsNeedATableAndALiveEntity)
{
    ZKSetPerceptionInfoActionFactory<ZKSetPerceptionInfoActivationCountAction> factory(mTime);
    ZKURefCountedPtr<IZKPropertyMap> const noTable = about(ePerceptionInfo_Food);
    // Writing null leaves the description without a table, whatever about() put there.
    ZKVariableTableRef::write(*noTable, nullptr);
    EXPECT_EQ(std::unique_ptr<IZKAction>(factory.create(noTable)), nullptr) << "no table";
    ZKURefCountedPtr<IZKPropertyMap> const gone = about(ePerceptionInfo_Food);
    // The handle has a manager to search, but GUID 99 belongs to no living entity there.
    ZKComparisonDescription::writeEntity(*gone, ZKEntityHandle(99, &mManager));
    EXPECT_EQ(std::unique_ptr<IZKAction>(factory.create(gone)), nullptr) << "no live entity";

    // Without "PerceptionInfoType" the action writes the record in the None slot.
    ZKPerceptionInfo& none = perceive(ePerceptionInfo_None);
    // The food record is there to catch a write to the wrong slot: the 4.0 must arrive in the None
    // record while this one stays at 0.
    ZKPerceptionInfo& food = perceive(ePerceptionInfo_Food);
    ZKURefCountedPtr<IZKPropertyMap> const untyped = about(ePerceptionInfo_Food);
    untyped->removeProperty(kPerceptionInfoTypeToken);
    untyped->setProperty(kVarValueFloatToken, 4.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const action(factory.create(untyped));
    ASSERT_NE(action, nullptr);
    action->execute();
    EXPECT_EQ(none.activationCount, 4.0f);
    EXPECT_EQ(food.activationCount, 0.0f);
}
