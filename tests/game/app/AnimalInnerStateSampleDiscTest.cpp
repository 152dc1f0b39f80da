// The program's own loop on the baked sample disc, on a stepped clock: the exhibit's animal gets
// hungry and tired as its family's variables say. Its hunger leads from the start and turns
// critical once, sending it to its bowl; its needs and energy in its variable table follow the
// drift from the disc's values, and its graph holds the top need and the energy the AI wrote. Then
// it eats a food put in its perception: the program's services pay its hearts to the economy and
// the sample task.
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntity.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/UntilClockSAL.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{
// Keeps the exhibit's animal and the game time at which it came into the world, and the camera's proxy.
class InnerStateAnimalWatch : public ZKUListener
{
public:
    InnerStateAnimalWatch(IZKUMessageHandler& bus, ZKUTimekeeper const& time) : ZKUListener(bus), mTime(time)
    {
        bus.subscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
        bus.subscribeToMessage(ZKAMsg::EarnedHearts, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
        IZKEntity const* const entity = added != nullptr ? added->getEntity().getConst() : nullptr;
        if (message.getTypeId() == ZKAMsg::EarnedHearts)
        {
            hearts += static_cast<ZKPropertyMapMessage const&>(message).getVal()->getInt(kIntValueToken, 0);
            return;
        }
        if (entity != nullptr && entity->getName() == ZKStringToken("ActiveCameraProxy"))
            camera = added->getEntity();
        if (entity != nullptr && entity->getName() == ZKStringToken("Animal"))
        {
            animal = added->getEntity();
            bornAt = mTime.getTimeSinceStartup();
            ++births;
        }
    }
    ZKEntityHandle animal;
    ZKEntityHandle camera;
    float bornAt = 0.0f;
    int births = 0;
    int hearts = 0;

private:
    ZKUTimekeeper const& mTime;
};

long countOf(std::vector<std::string> const& lines, std::string const& line)
{
    return std::ranges::count(lines, line);
}
} // namespace

TEST(AnimalInnerStateSampleDiscTest, TheAnimalGetsHungryAndTiredAsItsFamilySays)
{
    SampleDiscServices start;
    UntilClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The animal alone in the exhibit: the penguin and the monkey eat at the same bowl and would
        // keep it from its meal.
        services.getSettingManager().getInstanceDataManager().setStartingInstancesFile(
            u"Config/Game/LoneAnimalStartingInstances.xml");
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        InnerStateAnimalWatch watch(services.getMessageHandler(), services.getGameTime());

        // 17 s of the animal's life (however long the exhibit took to load): hunger has turned
        // critical and sent it, once it had turned toward its bowl, walking there, where it has
        // stopped and now eats (the meal itself comes at the end of its eat clip, after 18 s).
        clock.until = [&] { return watch.births > 0 && services.getGameTime().getTimeSinceStartup() - watch.bornAt >= 17.0f; };
        OSStandInSetFrameLimit(900);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        clock.until = nullptr;

        ASSERT_EQ(watch.births, 1);
        IZKEntity const* const animal = watch.animal.getConst();
        ASSERT_NE(animal, nullptr);
        std::vector<std::string> const& lines = start.writer.lines;
        // The AI builds trust and energy rows and the needs, which start with hunger on top.
        EXPECT_EQ(countOf(lines, "AI Animal: controller [perception, behaviour state machine, emotion, trust, energy, variable table, "
                                 "performance, attention-event reactions, head-look, movement] and needs, thought bubbles, environment"),
                  1);
        EXPECT_EQ(countOf(lines, "AI Animal: top need Hunger (Hunger 0.50 Play 0.30 Rest 0.30)"), 1);
        EXPECT_EQ(countOf(lines, "AI Animal: TopNeedIsCritical true"), 1);
        EXPECT_EQ(countOf(lines, "AI Animal: TopNeedIsCritical false"), 0);
        EXPECT_EQ(countOf(lines, "AI Animal: energy level 1"), 1);
        // Every variable the AI writes in place is the animal's own: nothing is reported.
        EXPECT_FALSE(std::ranges::any_of(lines, [](std::string const& line) {
            return line.find("among its own variables") != std::string::npos ||
                   line.find("is not 0, 1 or 2") != std::string::npos;
        }));

        // Seconds of drift since the animal came: hunger from 0.5 up by 0.02 a second, play and
        // rest from 0.3 up by 0.01, energy from 0.9 down by 0.01 toward one half.
        float const seconds = services.getGameTime().getTimeSinceStartup() - watch.bornAt;
        ASSERT_GT(seconds, 12.5f) << "long enough for hunger to turn critical";
        ASSERT_LT(seconds, 18.0f) << "short enough for its meal to be still to come";
        auto const table = animal->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
        ASSERT_TRUE(table);
        EXPECT_NEAR(table->getFloat(kHungerNeedToken), std::min(1.0f, 0.5f + 0.02f * seconds), 0.01f);
        EXPECT_NEAR(table->getFloat(kPlayNeedToken), 0.3f + 0.01f * seconds, 0.01f);
        EXPECT_NEAR(table->getFloat(kRestNeedToken), 0.3f + 0.01f * seconds, 0.01f);
        EXPECT_NEAR(table->getFloat(kEnergyToken), std::max(0.5f, 0.9f - 0.01f * seconds), 0.01f);
        EXPECT_EQ(table->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken), ZKNeedTypeEnum::kHunger);

        // The graph holds what the AI wrote: the top need's index and the table's energy.
        auto const* const graph =
            animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
        ASSERT_TRUE(graph != nullptr && *graph);
        int topNeed = -1;
        float energy = -1.0f;
        EXPECT_TRUE((*graph)->getVariableValueInt(ZKStringToken("TopNeed"), topNeed));
        EXPECT_TRUE((*graph)->getVariableValue(ZKStringToken("Energy"), energy));
        EXPECT_EQ(topNeed, 1);
        EXPECT_NEAR(energy, table->getFloat(kEnergyToken), 1e-5f);
        // Its head follows the camera's proxy, which has long stood still: the graph's head-look
        // target is where the proxy stands, brought into the graph's unscaled model by the animal's
        // "EntityScale" about its own place.
        IZKEntity const* const camera = watch.camera.getConst();
        ASSERT_NE(camera, nullptr);
        float const scale = animal->getFloat(kEntityScaleToken, 1.0f);
        EXPECT_EQ(scale, 1.15f);
        ZKUTransform fromWorld = animal->getWorldTransform();
        fromWorld.invert();
        ZKUVector3 const proxy = animal->getWorldTransform().transformPosition(
            fromWorld.transformPosition(camera->getWorldTransform().getTranslation()) * (1.0f / scale));
        float lookAt[3] = {-1.0f, -1.0f, -1.0f};
        EXPECT_TRUE((*graph)->getVariableValue(ZKStringToken("TargetHeadlookX"), lookAt[0]));
        EXPECT_TRUE((*graph)->getVariableValue(ZKStringToken("TargetHeadlookY"), lookAt[1]));
        EXPECT_TRUE((*graph)->getVariableValue(ZKStringToken("TargetHeadlookZ"), lookAt[2]));
        EXPECT_NEAR(lookAt[0], proxy.x, 0.01f);
        EXPECT_NEAR(lookAt[1], proxy.y, 0.01f);
        EXPECT_NEAR(lookAt[2], proxy.z, 0.01f);

        // Its movement runs over the exhibit's navigation graph: one move to its food, which it has
        // reached and docked at (its route complete in its table); it stopped there to eat and is not
        // fed yet.
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [](std::string const& line)
                                        { return line.starts_with("AI Animal: moving to FoodBowl (route "); }),
                  1);
        EXPECT_EQ(countOf(lines, "AI Animal: arrived FoodBowl"), 1);
        EXPECT_EQ(countOf(lines, "AI Animal: entered Root_Eat"), 1);
        EXPECT_FALSE(std::ranges::any_of(lines, [](std::string const& line) { return line.starts_with("AI Animal: ate "); }));
        EXPECT_FALSE(table->getBool(kCurrentlyMovingToken, true));
        EXPECT_TRUE(table->getBool(kPathCompleteToken, false));

        // A food in the animal's Food slot, eaten: from hunger h it pays floor(5 h) hearts (the
        // default most) and trust 0.02 (1 - h) + 0.1 h; the food takes 0.6 of hunger and gives 0.1
        // energy.
        ZKURefCountedPtr<IZKPropertyMap> const foodData(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        foodData->setProperty(kGUIDToken, 0xF00Du, kAllocBucketGeneral);
        foodData->setProperty(kEatHungerAdjustmentToken, -0.6f, kAllocBucketGeneral);
        foodData->setProperty(kEatEnergyAdjustmentToken, 0.1f, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const food(new (kAllocBucketGeneral) ZKEntity(foodData));
        ZKPerceptionInfo bowl(ZKEntityHandle(food.get(), nullptr), nullptr, services.getGameTime());
        auto const perception =
            animal->getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
        perception->setPerceptionInfo(ePerceptionInfo_Food, &bowl);
        IZKGameStateTracker const& global = *services.getTaskSystem().getGameStateTracker(kDataSourceTypeGlobal);
        ZKPropertyKey const heartsEarned(ZKStringToken("SampleHeartsEarned"));
        int const earnedBefore = global.getVariable(heartsEarned, 0);
        float const hunger = table->getFloat(kHungerNeedToken);
        float const trust = table->getFloat(kTrustToken);
        float const energyBefore = table->getFloat(kEnergyToken);
        unsigned int const totalBefore = animal->getUnsignedInt(kHeartsTotalToken, 0u);
        watch.hearts = 0;
        services.getMessageHandler().dispatchTargetedMessage(watch.animal.getGUID(), ZKUMessage(ZKAMsg::FoodBeingEaten));
        perception->setPerceptionInfo(ePerceptionInfo_Food, nullptr);

        int const paid = static_cast<int>(std::floor(5.0f * hunger));
        ASSERT_GT(paid, 0);
        EXPECT_EQ(watch.hearts, paid);
        EXPECT_EQ(global.getVariable(heartsEarned, 0), earnedBefore + paid);
        EXPECT_EQ(animal->getUnsignedInt(kHeartsTotalToken, 0u), totalBefore + static_cast<unsigned int>(paid));
        EXPECT_NEAR(table->getFloat(kHungerNeedToken), hunger - 0.6f, 1e-5f);
        EXPECT_NEAR(table->getFloat(kTrustToken), std::min(1.0f, trust + 0.02f * (1.0f - hunger) + 0.1f * hunger), 1e-5f);
        EXPECT_NEAR(table->getFloat(kEnergyToken), std::min(1.0f, energyBefore + 0.1f), 1e-5f);
    }
    SAL::setInstance(&start.sal);
}
