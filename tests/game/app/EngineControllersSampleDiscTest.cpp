// The engine's entity controllers made by name through the program's controller factories, over
// the program's services on the baked sample disc, once the exhibit's setting has registered them.
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "entity/EntityFakes.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/controller/ZKABouncyDanceController.h"
#include "entity/controller/ZKEntityTrackerControllerFactory.h"
#include "entity/controller/ZKEntityWobbleAction.h"
#include "entity/controller/ZKPeriodicActionController.h"
#include "entity/controller/ZKProximityActionController.h"
#include "entity/controller/ZKProximityPropertyMapOperatorController.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKActionFactoryTypes.h"
#include "property/keys/ZKControllerFactoryTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/ZKUPropertyEnumDesc.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKResourcePrecacher.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The ball's entity and the targeted subscription in Count both use this number. They must agree,
// or targeted messages to the ball would not be counted.
constexpr unsigned int kBallGUID = 91;

ZKURefCountedPtr<IZKPropertyMap> newControllerMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// The kind of that name, as data files give it.
ZKControllerFactoryTypes::eControllerFactoryTypes kind(char const* name)
{
    // Searches the enum's own description table, so a test names a kind by text. An unknown name
    // is reported as a failure and then becomes value 0, which avoids reading through a null entry
    // and lets the test go on.
    auto const* entry = ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc()
                            .findEntryFromEnumName(name);
    EXPECT_NE(entry, nullptr) << name;
    return static_cast<ZKControllerFactoryTypes::eControllerFactoryTypes>(entry != nullptr ? entry->value
                                                                                           : 0);
}

// The property's type follows the argument's type, so the literal's form matters: 0.5f files a
// float and 4 files an int.
template <class T> void add(IZKPropertyMap& map, ZKPropertyKey const& key, T const& value)
{
    map.setProperty(key, value, kAllocBucketGeneral);
}

// Every element is filed under the one given type, so the caller must pass values that were made
// from that type.
ZKURefCountedPtr<IZKPropertyVector> listOf(ZKPropertyType type, std::vector<ZKPropertyValue*> const& values)
{
    ZKURefCountedPtr<IZKPropertyVector> list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (ZKPropertyValue* value : values)
    {
        list->addProperty(type, value);
    }
    return list;
}

// Leaves the map untouched, so a controller that takes an operator can be given one without side
// effects.
class CountingOperator final : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap&) override { ++calls; }
    int calls = 0;
};

// The program's services, the exhibit loaded, with a ball in a world of its own.
struct ZooWithABall
{
    // The setting is loaded first because its loading registers the controller factories that
    // make() asks for. The ball is adopted before it enters the world, as the local reference to
    // it ends with this constructor.
    ZooWithABall()
    {
        EXPECT_TRUE(loadSampleExhibitSetting(services));
        ZKURefCountedPtr<IZKPropertyMap> const map = newControllerMap();
        add(*map, kGUIDToken, kBallGUID);
        add(*map, kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent));
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        entities.adopt(entity);
        entities.addEntityToWorld(*entity);
        ball = ZKEntityHandle(entity.get(), &entities);
    }
    FakePhysicsComponent& physics()
    {
        // The cast holds because the constructor filed a FakePhysicsComponent under this token.
        // Storing another kind of component there would break it.
        return static_cast<FakePhysicsComponent&>(
            *ball->getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken));
    }
    // The default argument is evaluated at each call, so controllers made without a description
    // don't share a map.
    std::unique_ptr<IZKController> make(char const* name,
                                        ZKURefCountedPtr<IZKPropertyMap> description = newControllerMap())
    {
        // The kind is written into the caller's own map, since the pointer is shared and not the
        // contents copied. A description reused for a second call would have its kind replaced.
        add(*description, kControllerFactoryTypeToken, kind(name));
        // The raw pointer from the factory is owned from here on. It may be null, so the tests
        // check it before they call through it.
        return std::unique_ptr<IZKController>(
            services.getControllerFactories().createController(bus, ball, description));
    }

    // The order of these members matters: services is built from start, bus comes from services,
    // and entities is built on bus. They are destroyed in the reverse order, so each outlives what
    // was built on it.
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    TestEntityMgr entities{bus};
    ZKEntityHandle ball;
};

// Counts the messages of one type, broadcast or targeted at the ball.
class Count final : public ZKUListener
{
public:
    Count(IZKUMessageHandler& bus, unsigned int type, bool targeted) : ZKUListener(bus)
    {
        // A targeted subscription hears only messages sent to the ball's GUID, and the other kind
        // hears broadcasts of the type. The flag must match the way the message under test is
        // sent.
        targeted ? bus.subscribeToTargetedMessage(kBallGUID, type, this) : bus.subscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const&) override { ++count; }
    int count = 0;
};

// The action has a map of its own, nested in the controller's description. It does nothing, so the
// controllers made with it can be checked for their type alone.
ZKURefCountedPtr<IZKPropertyMap> withNullAction()
{
    ZKURefCountedPtr<IZKPropertyMap> description = newControllerMap();
    ZKURefCountedPtr<IZKPropertyMap> action = newControllerMap();
    add(*action, kActionTypeToken, ZKActionFactoryTypes::kNullAction);
    add(*description, kActionDescriptionToken, action);
    return description;
}
} // namespace

// The controllers are made one after another on the same ball and stay alive to the end of the
// test, so the counts read from its physics component cover all those made so far.
TEST(EngineControllersSampleDiscTest, TheProgramMakesTheEnginesControllersByName)
{
    ZooWithABall zoo;

    ZKURefCountedPtr<IZKPropertyMap> const resources = newControllerMap();
    std::vector<ZKPropertyValue*> elements;
    // The first name is a resource on the disc and the second is not. Two go in and the precacher
    // is expected to hold one, so a missing resource is dropped without stopping the other.
    for (char16_t const* name : {u"Economy/TokenConstants", u"Economy/NoSuchFile"})
    {
        ZKURefCountedPtr<IZKPropertyMap> element = newControllerMap();
        add(*element, kResourceNameToken, ZKUnicodeString(name));
        add(*element, kResourceTypeToken, kResourceTypePMap);
        elements.push_back(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, element));
    }
    add(*resources, kResourcesToken, listOf(kPropertyType_propertymap, elements));
    auto const precacher = zoo.make("ResourcePrecacher", resources);
    ASSERT_NE(dynamic_cast<ZKResourcePrecacher*>(precacher.get()), nullptr);
    // The static cast is sound because the assertion above has already proved the type.
    EXPECT_EQ(static_cast<ZKResourcePrecacher&>(*precacher).getResources().size(), 1u);

    // Subscribed before the controller is made, because the message is expected during its
    // creation, without any update.
    Count const applied(zoo.bus, ZKAMsg::ApplyRenderTransform, true);
    auto const bounce = zoo.make("BounceController");
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(applied.count, 1) << "bounces start at once once the program is loaded";
    // An identity transform has 1 in this place, so 0 shows that the bounce doesn't begin from the
    // ball's ordinary shape.
    EXPECT_EQ(zoo.ball->getZKUTransform(kRenderTransformToken)(0, 0), 0.0f);

    auto const scale = zoo.make("ScaleController");
    ASSERT_NE(scale, nullptr);
    scale->update();
    // The list must hold exactly one entry, so this also fails if making the controller had
    // already set a scale.
    EXPECT_EQ(zoo.physics().scales, (std::vector<float>{1.0f}));

    // The dance is a map inside a list inside the controller's description, the nesting that the
    // creation call reads.
    ZKURefCountedPtr<IZKPropertyMap> const dance = newControllerMap();
    add(*dance, ktypeToken, ZKStringToken("DefaultDance"));
    ZKURefCountedPtr<IZKPropertyMap> const dances = newControllerMap();
    add(*dances, kDanceDescriptionsToken,
        listOf(kPropertyType_propertymap,
               {ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, dance)}));
    auto const dancer = zoo.make("BouncyDanceController", dances);
    ASSERT_NE(dynamic_cast<ZKABouncyDanceController*>(dancer.get()), nullptr);

    auto const antiGravity = zoo.make("AntiGravityController");
    ASSERT_NE(antiGravity, nullptr);
    // The ball entered the world in the constructor, before this controller existed. Adding it
    // again gives the controller an entry to react to, and one physics action is the result.
    zoo.entities.addEntityToWorld(*zoo.ball.operator->());
    EXPECT_EQ(zoo.physics().actions.size(), 1u);

    ZKURefCountedPtr<IZKPropertyMap> const spin = newControllerMap();
    add(*spin, kEntitySoundDataKeyToken, ZKPropertyKey(ZKStringToken("SpinSound")));
    add(*spin, kMinChangeToken, 0.5f);
    Count const sounds(zoo.bus, ZKUMsg::PlaySoundFromEntityData, false);
    auto const spinner = zoo.make("AngularChangeSoundPlayer", spin);
    ASSERT_NE(spinner, nullptr);
    // Set after the controller is made, so that the update meets a changed velocity. Its length is
    // 1.0, above the minimum change of 0.5 given in the description, and one sound is asked for.
    zoo.physics().angularVelocity = {0.0f, 1.0f, 0.0f};
    spinner->update();
    EXPECT_EQ(sounds.count, 1);

    auto const periodic = zoo.make("PeriodicAction", withNullAction());
    EXPECT_NE(dynamic_cast<ZKPeriodicActionController*>(periodic.get()), nullptr);
    auto const proximity = zoo.make("AnimalProximityAction", withNullAction());
    EXPECT_NE(dynamic_cast<ZKProximityActionController*>(proximity.get()), nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const operated = newControllerMap();
    add(*operated, kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(new CountingOperator));
    auto const nearby = zoo.make("AnimalProximityPropertyMapOperator", operated);
    EXPECT_NE(dynamic_cast<ZKProximityPropertyMapOperatorController*>(nearby.get()), nullptr);
}

// Wobbles are actions, not controllers, so this goes through the action factories. Their
// description carries the ball's handle itself, where a controller receives it as an argument.
TEST(EngineControllersSampleDiscTest, TheProgramMakesWobblesThroughItsMeshModifiers)
{
    ZooWithABall zoo;
    ZKURefCountedPtr<IZKPropertyMap> const description = newControllerMap();
    add(*description, kActionTypeToken, ZKActionFactoryTypes::kEntityWobble);
    add(*description, kTransientEntityHandleToken, zoo.ball);
    add(*description, kWobbleAmountToken, 0.5f);
    std::unique_ptr<IZKAction> const wobble(zoo.services.getActionFactories().create(description));
    // A dynamic cast of null gives null, so this one check covers both a wobble that wasn't made
    // and an action of the wrong type.
    ASSERT_NE(dynamic_cast<ZKEntityWobbleAction*>(wobble.get()), nullptr);
}

// Covers both outcomes: with a data source the tracker copies the ball's value, and without one no
// tracker is made and a report is written.
TEST(EngineControllersSampleDiscTest, AnEntityTrackerCopiesIntoItsDataSourcesTracker)
{
    ZooWithABall zoo;
    ZKPropertyKey const bounces(ZKStringToken("SampleBounces"));
    zoo.ball->setProperty(bounces, 4, kAllocBucketGeneral);
    // Registration has to come first, as the lookup on the next line and the factory both depend
    // on the ball having a data source.
    zoo.services.getDataSourceRegistry().registerDataSourceForEntity(zoo.ball);
    ZKDataSourceType const source = zoo.services.getDataSourceRegistry().getDataSourceForEntity(zoo.ball);
    ASSERT_NE(source, kDataSourceNone);
    RecordingErrorHandler errors;
    ZKUGUIDGenerator guids(1);
    // Built directly instead of through make(), so that its reports go to the recording handler
    // and can be compared below.
    ZKEntityTrackerControllerFactory factory(zoo.services.getGameTime(), guids,
                                             zoo.services.getDataSourceRegistry(),
                                             zoo.services.getTaskSystem(), errors);
    ZKURefCountedPtr<IZKPropertyMap> const description = newControllerMap();
    add(*description, kPropertiesToTrackToken,
        listOf(kPropertyType_PropertyKey,
               {ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, bounces)}));
    std::unique_ptr<IZKController> const tracker(factory.createController(zoo.bus, zoo.ball, description));
    ASSERT_NE(tracker, nullptr);
    // The ball held 4 before the tracker was made, and update() is never called, so the copy
    // happens on creation. The fallback of 0 can't be mistaken for the copied value.
    EXPECT_EQ(zoo.services.getTaskSystem().getGameStateTracker(source)->getVariable(bounces, 0), 4);

    zoo.services.getDataSourceRegistry().unregisterDataSourceForEntity(zoo.ball);
    // The same description now yields null, so there is nothing to delete. The list of reports
    // holds just this one refusal, which also shows that the first, successful creation reported
    // nothing.
    EXPECT_EQ(factory.createController(zoo.bus, zoo.ball, description), nullptr);
    EXPECT_EQ(errors.reports, (std::vector<std::string>{
                                  "An entity tracker for an entity without a data source is not made."}));
}
