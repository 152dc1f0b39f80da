// The exhibit's entities as the program makes them on the baked sample disc: loaded as a setting,
// from their descriptions, by the setting's entity factory, with the animal's controllers run frame
// by frame.
#include "ai/JVRAIController.h"
#include "ai/JVRAttentionEventReactionController.h"
#include "ai/JVRBehaviorStateMachine.h"
#include "ai/JVRCollisionCallbackManager.h"
#include "ai/JVREmotionController.h"
#include "ai/JVREnergyController.h"
#include "ai/JVRPerceptionController.h"
#include "ai/JVRPerformanceController.h"
#include "ai/JVRTouchReactionController.h"
#include "ai/JVRTrustController.h"
#include "console/OS.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "entity/IZKController.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKPeriodicActionController.h"
#include "entity/controller/ZKProximityActionController.h"
#include "game/app/QXServiceLayer.h"
#include "game/tools/QXDirtController.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/controller/QXActorUpdater.h"
#include "game/setting/QXSetting.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Counts the broadcasts of one message type.
class GameEntitiesMessageCount final : public ZKUListener
{
public:
    GameEntitiesMessageCount(IZKUMessageHandler& bus, char const* type) : ZKUListener(bus)
    {
        mType = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken(type));
        bus.subscribeToMessage(mType, this);
    }
    ~GameEntitiesMessageCount() override { getMessageHandler().unsubscribeToMessage(mType, this); }
    void processMessage(ZKUMessage const&) override { ++count; }

    int count = 0;

private:
    unsigned int mType = 0;
};
} // namespace

TEST(GameEntitiesSampleDiscTest, TheExhibitsEntitiesComeFromTheirDescriptionsWithTheAnimalsControllers)
{
    // The clock moves 33 ms at each turn of the pump, and only then.
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    auto& setting = static_cast<QXSetting&>(*view.getSetting());
    auto& entities = static_cast<QXEntityMgr&>(*setting.getEntityManager());

    // Every entity by name, in the order made, each with a GUID of its own: the backdrop's, the
    // setting's scenery (the swimmer's and the climber's places among it), the keeper of its particle
    // effects and its two build slots, for each of the instance's three animals the three location
    // proxies its perception places as its controllers are made and then the animal, then the two
    // places of touches on the world made when the setting is activated; only the fence's boulder and the scratching
    // post's performance point have a parent, the fence and the post.
    struct Expected
    {
        char const* name;
        char const* parent;
    };
    Expected const expected[] = {{"backdrop", nullptr},
                                 {"Sky", nullptr},
                                 {"Ground", nullptr},
                                 {"Fence", nullptr},
                                 {"FenceBoulder", "Fence"},
                                 {"Rocks", nullptr},
                                 {"Water", nullptr},
                                 {"Tree", nullptr},
                                 {"ToyBall", nullptr},
                                 {"ToyBox", nullptr},
                                 {"FoodBowl", nullptr},
                                 {"PondSpot", nullptr},
                                 {"TreePerch", nullptr},
                                 {"DrinkingSpot", nullptr},
                                 {"DrinkingSpotPoint", "DrinkingSpot"},
                                 {"SleepingHollow", nullptr},
                                 {"ScratchingPost", nullptr},
                                 {"ScratchingPostPoint", "ScratchingPost"},
                                 {"ParticlePrecacher", nullptr},
                                 {"GrazeSpawnPoint", nullptr},
                                 {"SleepSpawnPoint", nullptr},
                                 {"FoliageSlot", nullptr},
                                 {"ToySlot", nullptr},
                                 {"PointOfInterestProxy", nullptr},
                                 {"LocomotionStartPointProxy", nullptr},
                                 {"ActiveCameraProxy", nullptr},
                                 {"Animal", nullptr},
                                 {"PointOfInterestProxy", nullptr},
                                 {"LocomotionStartPointProxy", nullptr},
                                 {"ActiveCameraProxy", nullptr},
                                 {"Penguin", nullptr},
                                 {"PointOfInterestProxy", nullptr},
                                 {"LocomotionStartPointProxy", nullptr},
                                 {"ActiveCameraProxy", nullptr},
                                 {"Monkey", nullptr},
                                 {"RoundBush", "FoliageSlot"},
                                 {"ToyBlock", "ToySlot"},
                                 {"TappedLocationProxy", nullptr},
                                 {"BashedLocationProxy", nullptr}};
    IZKEntityGroup& world = entities.getOwnGroup();
    ASSERT_EQ(world.getNumEntities(), std::size(expected));
    std::vector<unsigned int> guids;
    IZKEntity* entity = world.getFirstEntity();
    for (Expected const& e : expected)
    {
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(std::string(entity->getName().getStr().c_str()), e.name);
        unsigned int const guid = entity->getUnsignedInt(kGUIDToken, 0u);
        EXPECT_NE(guid, 0u) << e.name;
        EXPECT_EQ(entities.getEntityByGUID(guid), entity) << e.name;
        unsigned int const parent = entity->getUnsignedInt(kParentGUIDToken, 1u);
        EXPECT_EQ(parent, e.parent != nullptr ? entities.getEntity(ZKStringToken(e.parent)).getGUID() : 0u) << e.name;
        guids.push_back(guid);
        entity = world.getNextEntity();
    }

    // Twenty controllers in all: the toy ball's entity updater, which follows its body, its delayed
    // grass puff and its smart-ball play, the foliage slot's regrowth, the particle keeper's resource precacher, and
    // each animal's five; the tapir's: its actor updater, which plays its behaviour graph, runs a
    // periodic and a proximity action and its two water effects, its AI controller, whose list
    // starts with its perception, then its behaviour state machine, its touch reactions, its dirt
    // controller and its collision-callback manager.
    QXControllerManager& controllers = *setting.getControllerManager();
    EXPECT_EQ(controllers.getNumControllers(), 20u);
    unsigned int const animal = entities.getEntity(ZKStringToken("Animal")).getGUID();
    std::vector<IZKController*> const* own = controllers.getEntityControllers(animal);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->size(), 5u);
    EXPECT_NE(dynamic_cast<JVRTouchReactionController const*>((*own)[2]), nullptr);
    EXPECT_NE(dynamic_cast<QXDirtController const*>((*own)[3]), nullptr);
    EXPECT_NE(dynamic_cast<JVRCollisionCallbackManager const*>((*own)[4]), nullptr);
    auto const* ai = dynamic_cast<JVRAIController const*>((*own)[1]);
    ASSERT_NE(ai, nullptr);
    // The perception, the state machine, the emotion displays, trust, energy, the variable table, the
    // performance, the attention-event reactions, the head-look and the movement.
    ASSERT_EQ(ai->getList().size(), 10u);
    EXPECT_NE(dynamic_cast<JVRPerceptionController const*>(ai->getList()[0]), nullptr);
    EXPECT_NE(dynamic_cast<JVRBehaviorStateMachine const*>(ai->getList()[1]), nullptr);
    EXPECT_NE(dynamic_cast<JVREmotionController const*>(ai->getList()[2]), nullptr);
    EXPECT_NE(dynamic_cast<JVRTrustController const*>(ai->getList()[3]), nullptr);
    EXPECT_NE(dynamic_cast<JVREnergyController const*>(ai->getList()[4]), nullptr);
    EXPECT_NE(dynamic_cast<JVRPerformanceController const*>(ai->getList()[6]), nullptr);
    EXPECT_NE(dynamic_cast<JVRAttentionEventReactionController const*>(ai->getList()[7]), nullptr);
    auto const* updater = dynamic_cast<QXActorUpdater const*>(own->front());
    ASSERT_NE(updater, nullptr);
    ASSERT_EQ(updater->getSubControllers().size(), 4u);
    EXPECT_NE(dynamic_cast<ZKPeriodicActionController const*>(updater->getSubControllers()[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZKProximityActionController const*>(updater->getSubControllers()[1]), nullptr);

    // 300 frames of 33 ms, the frame's "entmgr" step each: each animal's periodic action sends its
    // message every half second: once 500 ms have passed since the last, so every 16th frame (528 ms).
    GameEntitiesMessageCount const breaths(services.getMessageHandler(), "EntityBreathingRateUpdate");
    QXTimeHandler& time = services.getGameTime();
    for (int frame = 0; frame < 300; ++frame)
    {
        OSStandInPump();
        time.update();
        view.update();
    }
    EXPECT_EQ(breaths.count, 3 * 18);

    // The setting manager's information line names the change.
    EXPECT_EQ(std::ranges::count_if(start.writer.lines, [](std::string const& line)
                                    { return line.starts_with("Setting loaded: ") &&
                                             line.find("instance \"SampleExhibit\"") != std::string::npos; }),
              1);
}
