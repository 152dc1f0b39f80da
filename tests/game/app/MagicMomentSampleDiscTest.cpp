// The sample disc's magic-moment tree run by an animal's priority controller over the program's
// task system, and the achievement tracker made through the program's controller factories.
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/EntityFakes.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/statemachine/ZKStateMachinePriorityController.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "logic/tasks/ZKStateMachinePriorityControllerFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKAResourceSystem.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The entity's GUID property, the targeted subscriptions and the targeted dispatches share this
// one value, which keeps sender, listener and animal matched.
constexpr unsigned int kAnimalGUID = 77;

ZKURefCountedPtr<IZKPropertyMap> newMomentMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

ZKIdentifier identifierOf(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}

// The program's services with one animal in a world of its own.
struct ZooWithAnAnimal
{
    // The exhibit's setting registers the program's controller factories.
    ZooWithAnAnimal()
    {
        // Googletest's fatal assertions cannot be used in a constructor, so a failed load is
        // recorded as a failure and the rest of the setup still runs.
        EXPECT_TRUE(loadSampleExhibitSetting(services));
        ZKURefCountedPtr<IZKPropertyMap> const map = newMomentMap();
        // The map is filled before the entity is built from it, so the constructor can already
        // read the GUID, the animal flag and the physics component.
        map->setProperty(kGUIDToken, kAnimalGUID, kAllocBucketGeneral);
        map->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
        map->setProperty(kPhysicsComponentToken,
                         ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                         kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        entities.adopt(entity);
        entities.addEntityToWorld(*entity);
        animal = ZKEntityHandle(entity.get(), &entities);
    }

    // Declaration order matters: services is built from members of start, bus is a reference
    // obtained from services, and entities takes bus. Destruction runs the other way, so the
    // handle and the entities go before the services they were built on.
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    TestEntityMgr entities{bus};
    ZKEntityHandle animal;
};

// The string tokens of the messages of one type, broadcast or targeted at the animal.
class Tokens final : public ZKUListener
{
public:
    // Subscribes at construction, so a listener sees nothing sent earlier; tests must create it
    // before the step whose messages they check.
    Tokens(IZKUMessageHandler& bus, unsigned int type, bool targeted) : ZKUListener(bus)
    {
        if (targeted)
        {
            bus.subscribeToTargetedMessage(kAnimalGUID, type, this);
        }
        else
        {
            bus.subscribeToMessage(type, this);
        }
    }
    // Sorts by the message's dynamic type: a string token goes to values, a property map to maps,
    // and any other kind is dropped. Both lists only grow, so tests compare running totals, such
    // as 1 and then 2 camera messages.
    void processMessage(ZKUMessage const& message) override
    {
        if (auto const* token = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        {
            values.emplace_back(token->getValue().getStr().c_str());
        }
        else if (auto const* map = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            maps.push_back(map->getVal());
        }
    }

    std::vector<std::string> values;
    // Counted references keep each payload readable after its dispatch has returned.
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> maps;
};

TEST(MagicMomentSampleDiscTest, TheSampleGreetingGreetsOnceStepped)
{
    ZooWithAnAnimal zoo;
    ZKATaskSystem& tasks = zoo.services.getTaskSystem();
    // Listens before the controller is created, because the two LookUp events checked below are
    // sent during createController.
    Tokens const behaviour(zoo.bus, ZKAMsg::SendBehaviorEvent, true);
    Tokens const camera(zoo.bus, ZKAMsg::SwitchToMagicMomentCamera, false);
    RecordingErrorHandler errors;
    // Loading the exhibit may already have written lines, so the end of the test compares against
    // this count instead of zero.
    std::size_t const linesBefore = zoo.start.writer.lines.size();
    ZKUGUIDGenerator guids(900);
    ZKStateMachinePriorityControllerFactory factory(
        tasks, guids, *tasks.getGameStateTracker(kDataSourceTypeGlobal),
        zoo.services.getResourceSystem().getResourceManager(), errors);
    ZKURefCountedPtr<IZKPropertyVector> const trees(new ZKPropertyVector);
    trees->addProperty(
        kPropertyType_Resource,
        ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketGeneral, ZKUResourceName(u"GameTasks/MagicMoments/SampleGreeting.xml")));
    ZKURefCountedPtr<IZKPropertyMap> const description = newMomentMap();
    description->setProperty(kMagicMomentTaskDataToken, trees, kAllocBucketGeneral);
    std::unique_ptr<ZKStateMachinePriorityController> const controller(
        factory.createController(zoo.bus, zoo.animal, description));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(behaviour.values, (std::vector<std::string>{"LookUp", "LookUp"}))
        << "the root is entered when loaded and again when its iterator is made";

    // Builds a fresh payload per call, naming the tree by its state ID, and targets it at the
    // animal; calls differ just in message type.
    auto const send = [&](unsigned int type)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMomentMap();
        payload->setProperty(kStateIDToken, identifierOf("SampleGreeting"), kAllocBucketGeneral);
        zoo.bus.dispatchTargetedMessage(kAnimalGUID, ZKPropertyMapMessage(type, payload));
    };
    send(ZKAMsg::CanStartMagicMoment);
    EXPECT_TRUE(camera.maps.empty()) << "not queued";
    send(ZKAMsg::AddToQueue);
    // The same request that had no effect before now succeeds, as AddToQueue came in between: the
    // camera count goes from 0 to 1.
    send(ZKAMsg::CanStartMagicMoment);
    ASSERT_EQ(camera.maps.size(), 1u) << "stepped under the mutex, the animal greets";
    EXPECT_EQ(camera.maps[0]->getEntityHandle(kEntityHandleToken).getGUID(), kAnimalGUID);
    EXPECT_EQ(camera.maps[0]->getStringToken(kCameraIdToken), ZKStringToken("GreetingCamera"));
    send(ZKAMsg::CanStartMagicMoment);
    EXPECT_EQ(camera.maps.size(), 1u) << "the greeting took itself out of the queue";

    // One pass of the task system lets the greeting return to waiting. The force message that
    // follows is sent without another AddToQueue and takes the camera count from 1 to 2.
    tasks.update();
    send(ZKAMsg::ForceMagicMoment);
    EXPECT_EQ(camera.maps.size(), 2u) << "its observer took it back to waiting once the mutex was cleared";
    EXPECT_TRUE(errors.reports.empty());
    EXPECT_EQ(zoo.start.writer.lines.size(), linesBefore) << "nothing reported while the tree ran";
}

TEST(MagicMomentSampleDiscTest, TheProgramMakesAchievementTrackers)
{
    ZooWithAnAnimal zoo;
    ZKURefCountedPtr<IZKPropertyMap> const description = newMomentMap();
    // The factory manager is given no separate type argument; this entry of the description says
    // which kind of controller is wanted.
    description->setProperty(kControllerFactoryTypeToken,
                             ZKControllerFactoryTypes::kAchievementTrackerController, kAllocBucketGeneral);
    description->setProperty(kParticleSystemToken, ZKUResourceName(u"Effects/Sparkle"), kAllocBucketGeneral);
    std::unique_ptr<IZKController> const tracker(
        zoo.services.getControllerFactories().createController(zoo.bus, zoo.animal, description));
    ASSERT_NE(tracker, nullptr);

    Tokens const effects(zoo.bus, ZKUMsg::ParticleTriggerAtTransformEvent, false);
    ZKPropertyKey const achiever(ZKStringToken("SampleAchiever"));
    // The completion message carries just a key and a data source, so the achiever's GUID must be
    // stored under that key in the global tracker before the dispatch.
    zoo.services.getTaskSystem()
        .getGameStateTracker(kDataSourceTypeGlobal)
        ->setVariable(achiever, kAnimalGUID);
    ZKURefCountedPtr<IZKPropertyMap> const payload = newMomentMap();
    payload->setProperty(kPropertyKeyToken, achiever, kAllocBucketGeneral);
    payload->setProperty(kDataSourceToken, kDataSourceTypeGlobal, kAllocBucketGeneral);
    zoo.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
    // The fatal check guards the index below; the single effect must carry the resource name given
    // in the tracker's description.
    ASSERT_EQ(effects.maps.size(), 1u);
    EXPECT_TRUE(effects.maps[0]->getPropertyConst<ZKUResourceName>(kParticleSystemToken).getStr() ==
                ZKUnicodeString(u"Effects/Sparkle"));
}
} // namespace
