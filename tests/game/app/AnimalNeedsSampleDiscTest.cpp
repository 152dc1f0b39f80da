// The program's own loop on the baked sample disc, on a stepped clock: the exhibit's animal eats at
// its bowl, walks to its water and drinks there as a performance at the point on the water's edge,
// which pays the point's adjustments and its heart weighed by the animal's hunger; then it walks to
// its bed and sleeps. The hearts the AI reports add up to those the animal earns, which reach the
// sample task's "SampleHeartsEarned".
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/UntilClockSAL.h"
#include "game/app/SlotZeroChoice.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Keeps the exhibit's animal and, in order, its performances and the adjustments sent to it, with
// its hunger when a drink ends; adds up the hearts it earns and those others give.
class NeedsWatch : public ZKUListener
{
public:
    explicit NeedsWatch(IZKUMessageHandler& bus) : ZKUListener(bus), mBus(bus)
    {
        for (unsigned int const type : {ZKAMsg::EntityAddedToWorld, ZKAMsg::EarnedHearts, ZKAMsg::StartPerformance,
                                        ZKAMsg::EndPerformance})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    ~NeedsWatch() override
    {
        if (animal.getGUID() != 0)
        {
            mBus.unsubscribeToTargetedMessage(animal.getGUID(), JVRMsg::AdjustNeed, this);
            mBus.unsubscribeToTargetedMessage(animal.getGUID(), JVRMsg::AdjustEntityEnergy, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::EntityAddedToWorld)
        {
            auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
            IZKEntity const* const entity = added != nullptr ? added->getEntity().getConst() : nullptr;
            if (entity != nullptr && entity->getName() == ZKStringToken("Animal") && animal.getGUID() == 0)
            {
                animal = added->getEntity();
                mBus.subscribeToTargetedMessage(animal.getGUID(), JVRMsg::AdjustNeed, this);
                mBus.subscribeToTargetedMessage(animal.getGUID(), JVRMsg::AdjustEntityEnergy, this);
            }
            return;
        }
        ZKURefCountedPtr<IZKPropertyMap> const payload = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        if (!payload)
        {
            return;
        }
        char text[96];
        if (type == ZKAMsg::EarnedHearts)
        {
            bool const its = payload->getEntityHandle(kEntityHandleToken, ZKEntityHandle()).getGUID() == animal.getGUID();
            (its ? animalHearts : otherHearts) += payload->getInt(kIntValueToken, 0);
        }
        else if (type == ZKAMsg::StartPerformance || type == ZKAMsg::EndPerformance)
        {
            ZKIdentifier const* const behaviour = payload->getPropertyPointerConst<ZKIdentifier>(kBehaviorIDToken);
            std::string const what = behaviour != nullptr ? behaviour->getToken().getStr().c_str() : "";
            events.push_back((type == ZKAMsg::StartPerformance ? "StartPerformance " : "EndPerformance ") + what);
            IZKEntity const* const entity = animal.getConst();
            if (type == ZKAMsg::EndPerformance && what == "Drink" && entity != nullptr)
            {
                hungerAtDrinkEnd = entity->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken)
                                       ->getFloat(kHungerNeedToken);
            }
        }
        else if (type == JVRMsg::AdjustNeed)
        {
            auto const need = payload->getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kNeedToAdjustToken);
            std::snprintf(text, sizeof text, "AdjustNeed %d %.2f", static_cast<int>(need),
                          payload->getFloat(kVarValueFloatToken));
            events.emplace_back(text);
        }
        else if (type == JVRMsg::AdjustEntityEnergy)
        {
            std::snprintf(text, sizeof text, "AdjustEntityEnergy %.2f", payload->getFloat(kVarValueFloatToken));
            events.emplace_back(text);
        }
    }

    ZKEntityHandle animal;
    std::vector<std::string> events;
    float hungerAtDrinkEnd = -1.0f;
    int animalHearts = 0;
    int otherHearts = 0;

private:
    IZKUMessageHandler& mBus;
};

// The hearts the animal's report lines name, "+N hearts" wherever it stands.
int reportedHearts(std::vector<std::string> const& lines)
{
    std::regex const paid(R"(\+(\d+) hearts)");
    int sum = 0;
    for (std::string const& line : lines)
    {
        std::smatch match;
        if (line.starts_with("AI Animal: ") && std::regex_search(line, match, paid))
        {
            sum += std::stoi(match[1].str());
        }
    }
    return sum;
}
} // namespace

TEST(AnimalNeedsSampleDiscTest, TheAnimalDrinksAtTheWatersEdgeAndItsReportedHeartsReachTheTask)
{
    SampleDiscServices start;
    UntilClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        NeedsWatch watch(services.getMessageHandler());
        IZKGameStateTracker const& global = *services.getTaskSystem().getGameStateTracker(kDataSourceTypeGlobal);
        ZKPropertyKey const heartsEarned(ZKStringToken("SampleHeartsEarned"));
        int const earnedBefore = global.getVariable(heartsEarned, 0);
        std::vector<std::string> const& lines = start.writer.lines;

        // Until its first sleep cycle in its bed.
        clock.until = [&]
        { return std::ranges::any_of(lines, [](std::string const& l) { return l.starts_with("AI Animal: sleep cycle"); }); };
        OSStandInSetFrameLimit(2600);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        clock.until = nullptr;

        // In order: it eats at its bowl, walks to its water, drinks there, then heads for its bed.
        std::vector<std::string> way;
        for (std::string const& line : lines)
        {
            for (char const* kept : {"ate ", "arrived ", "entered Root_Drink", "exited Root_Drink", "performed Drink",
                                     "moving to SleepingHollow", "sleep cycle"})
            {
                if (line.starts_with(std::string("AI Animal: ") + kept))
                {
                    std::string const step = line.substr(std::string("AI Animal: ").size());
                    way.push_back(step.starts_with("moving to ") ? step.substr(0, step.find(" (")) : step);
                }
            }
        }
        std::erase_if(way, [](std::string const& step) { return step.ends_with("_Stop"); });
        ASSERT_EQ(way.size(), 9u) << ::testing::PrintToString(way);
        EXPECT_TRUE(way[0] == "arrived FoodBowl" && way[1].starts_with("ate FoodBowl (+")) << way[1];
        // The drink pays its one heart weighed by the animal's hunger (under 1 after its meal),
        // truncated.
        ASSERT_GE(watch.hungerAtDrinkEnd, 0.0f);
        std::string const drinkHearts = std::to_string(static_cast<int>(1.0f * watch.hungerAtDrinkEnd));
        EXPECT_EQ(std::vector<std::string>(way.begin() + 2, way.end() - 2),
                  (std::vector<std::string>{"arrived DrinkingSpot", "entered Root_Drink",
                                            "exited Root_Drink", "performed Drink (+" + drinkHearts + " hearts)",
                                            "moving to SleepingHollow"}));
        EXPECT_EQ(way[7], "arrived SleepingHollow");
        // Its first sleep cycle in the hollow of quality 0.8 pays floor(0.8 × 2) = 1 heart.
        EXPECT_TRUE(way[8].starts_with("sleep cycle (Rest ") && way[8].ends_with(", +1 hearts)")) << way[8];

        // One drink, begun and ended once, whose end pays the point's energy and hunger, in that
        // order (hunger is need 1).
        EXPECT_EQ(std::ranges::count(watch.events, "StartPerformance Drink"), 1);
        EXPECT_EQ(std::ranges::count(watch.events, "EndPerformance Drink"), 1);
        auto const end = std::ranges::find(watch.events, "EndPerformance Drink");
        ASSERT_GE(std::distance(end, watch.events.end()), 3);
        EXPECT_EQ(std::vector<std::string>(end + 1, end + 3),
                  (std::vector<std::string>{"AdjustEntityEnergy 0.10", "AdjustNeed 1 -0.10"}));

        // The hearts the AI reported are exactly those the animal earned, and they reached the sample
        // task together with those the opening story gives while the exhibit waits for its first.
        EXPECT_GT(watch.animalHearts, 0);
        EXPECT_EQ(reportedHearts(lines), watch.animalHearts) << way[1] << ", " << way[8];
        EXPECT_EQ(global.getVariable(heartsEarned, 0) - earnedBefore, watch.animalHearts + watch.otherHearts);
    }
    SAL::setInstance(&start.sal);
}
