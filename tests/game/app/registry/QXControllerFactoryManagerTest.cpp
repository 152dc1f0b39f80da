/*
 * Registers factories that make controllers carrying the factory's own name, has the manager build
 * from a property map and reads the name back, which tells whose factory answered. Destroyed
 * factories raise a shared count, which shows that the manager deletes what it replaces. An empty
 * name stands for no controller.
 */
#include "game/app/registry/QXControllerFactoryManager.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUMessageManager.h"
#include "entity/IZKController.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"

#include <memory>
#include <string>

namespace
{
class NamedController final : public IZKController
{
public:
    explicit NamedController(std::string name) : name(std::move(name)) {}
    void processMessage(ZKUMessage const&) override {}
    void update() override {}
    unsigned int getId() const override { return 0; }

    std::string name;
};

// Makes controllers named after itself; counts its deletions.
class NamedFactory final : public IZKControllerFactory
{
public:
    NamedFactory(std::string name, int& deletions) : mName(std::move(name)), mDeletions(deletions) {}
    ~NamedFactory() override { ++mDeletions; }
    IZKController* createController(IZKUMessageHandler&, ZKEntityHandle&,
                                    ZKURefCountedPtr<IZKPropertyMap>) override
    {
        // The caller owns the result; build() puts it in a unique_ptr.
        return new NamedController(mName);
    }

private:
    std::string mName;
    int& mDeletions;
};

class QXControllerFactoryManagerTest : public PropertyMapTest
{
protected:
    // The name of the controller a description of type makes; "" for none.
    std::string build(ZKControllerFactoryTypes::eControllerFactoryTypes const* type)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        // A null type leaves the property out altogether, a case no enum value can stand for.
        if (type != nullptr)
        {
            description->setProperty(kControllerFactoryTypeToken, *type, kAllocBucketGeneral);
        }
        ZKEntityHandle entity;
        std::unique_ptr<IZKController> const made(mManager.createController(mBus, entity, description));
        // The cast holds because the tests register no other factory class than NamedFactory.
        return made != nullptr ? static_cast<NamedController&>(*made).name : "";
    }
    std::string build(ZKControllerFactoryTypes::eControllerFactoryTypes type) { return build(&type); }
    // One setting's factories, each named after the setting.
    void registerSetting(char const* setting)
    {
        // Two types, so a test can see that a second setting takes over each of them and not just
        // one.
        for (auto type : {ZKControllerFactoryTypes::kActor, ZKControllerFactoryTypes::kGoalController})
        {
            mManager.addControllerFactory(type, new NamedFactory(setting, mDeletions));
        }
    }

    ZKUMessageManager mBus;
    int mDeletions = 0;
    // Declared after mDeletions, so a factory deleted along with the manager can still count
    // itself.
    QXControllerFactoryManager mManager;
};
} // namespace

TEST_F(QXControllerFactoryManagerTest, ASecondSettingsFactoriesReplaceTheFirstsAndDeleteThem)
{
    registerSetting("first");
    EXPECT_EQ(build(ZKControllerFactoryTypes::kGoalController), "first");
    registerSetting("second");
    // One replaced factory for each of the two types gives 2.
    EXPECT_EQ(mDeletions, 2) << "registering twice for a type deletes the first factory";
    EXPECT_EQ(build(ZKControllerFactoryTypes::kGoalController), "second");
    EXPECT_EQ(build(ZKControllerFactoryTypes::kActor), "second");
}

TEST_F(QXControllerFactoryManagerTest, DescriptionsWithoutAFactoryYieldNoController)
{
    registerSetting("zoo");
    // Registering null must leave kDirt as unanswered as kEmotionController, which was never
    // registered.
    mManager.addControllerFactory(ZKControllerFactoryTypes::kDirt, nullptr);
    EXPECT_EQ(build(ZKControllerFactoryTypes::kEmotionController), "")
        << "no factory answers EmotionController";
    EXPECT_EQ(build(ZKControllerFactoryTypes::kDirt), "") << "a factory that could not be made";
    EXPECT_EQ(build(nullptr), "") << "no ControllerFactoryType";
}
