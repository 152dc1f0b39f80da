// The program's own loop on the baked sample disc, on a clock that moves one capped frame a turn of
// the pump: the opening story earns its hearts, the first-hearts achievement completes, the story
// starts the heart challenge and the challenge sends its score, all on the program's own services.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "logic/tasks/IZKAGameTask.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The system layer's clock stands still within a frame and moves a capped frame's time at each
// turn of the pump, so every run sees the same times.
struct SteppedClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        return PumpingSAL::update();
    }
    unsigned int now = 0;
};

std::string idOf(IZKPropertyMap const& map, ZKPropertyKey const& key)
{
    return map.getPropertyConst<ZKIdentifier>(key, ZKIdentifier::sInvalidIdentifier)
        .getToken()
        .getStr()
        .c_str();
}

// Names what the story and the tasks do, in order, hearing it before the game's listeners, and ends
// the game once the challenge's score is sent.
class StoryLog : public ZKUListener
{
public:
    explicit StoryLog(IZKUMessageHandler& bus) : ZKUListener(1, bus)
    {
        for (unsigned int type : {ZKAMsg::GoToStoryState, ZKAMsg::EarnedHearts, ZKAMsg::AchievementCompleted,
                                  ZKAMsg::StartChallengeTask, ZKAMsg::UpdateChallengeScore})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const payload = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        ZKURefCountedPtr<IZKPropertyMap> const map = payload != nullptr ? payload->getVal() : nullptr;
        if (!map)
        {
            entries.emplace_back("payload missing");
            return;
        }
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::GoToStoryState)
        {
            entries.emplace_back(std::string("story ") +
                                 map->getStringToken(kStoryStateActionToken).getStr().c_str());
        }
        else if (type == ZKAMsg::EarnedHearts)
        {
            entries.emplace_back("heart " + std::to_string(map->getInt(kIntValueToken, -1)));
        }
        else if (type == ZKAMsg::AchievementCompleted)
        {
            entries.emplace_back("achievement " + idOf(*map, kTaskIDToken));
        }
        else if (type == ZKAMsg::StartChallengeTask)
        {
            entries.emplace_back("challenge " + idOf(*map, kStateIDToken));
        }
        else
        {
            entries.emplace_back(
                "score " + std::to_string(static_cast<int>(map->getFloat(kChallengePointsToken, -1.0f))));
            getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::ExitApp));
        }
    }

    std::vector<std::string> entries;
};
} // namespace

TEST(FirstHeartsSampleDiscTest, TheRealLoopCompletesTheFirstHeartsAndScoresTheHeartChallenge)
{
    SampleDiscServices start;
    SteppedClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        StoryLog log(services.getMessageHandler());
        IZKAGameTask* const firstHearts =
            services.getTaskSystem().findTaskByID(ZKIdentifier(ZKStringToken("SampleFirstHearts")));
        ASSERT_NE(firstHearts, nullptr);
        EXPECT_FALSE(firstHearts->isComplete());

        // The intro, three visits, then the challenge's five seconds: well inside the limit.
        OSStandInSetFrameLimit(1200);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);

        EXPECT_TRUE(firstHearts->isComplete());
        // First the start-up's save check, which goes on with no story named (no story takes it).
        // Then a heart at each visit; the third completes the achievement, whose answer starts the
        // challenge; the visits go on and their hearts count for it, ten points each.
        std::vector<std::string> const expected = {"story ",
                                                   "story Visit",
                                                   "heart 1",
                                                   "story Visit",
                                                   "heart 1",
                                                   "story Visit",
                                                   "heart 1",
                                                   "achievement SampleFirstHearts",
                                                   "challenge SampleHeartChallenge",
                                                   "story Visit",
                                                   "heart 1",
                                                   "story Visit",
                                                   "heart 1",
                                                   "story Visit",
                                                   "heart 1",
                                                   "story Visit",
                                                   "heart 1",
                                                   "score 40"};
        EXPECT_EQ(log.entries, expected);
        // The score is the hearts earned while the challenge ran, ten points each.
        auto const challenge =
            std::find(log.entries.begin(), log.entries.end(), "challenge SampleHeartChallenge");
        long const hearts = std::count(challenge, log.entries.end(), "heart 1");
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back(), "score " + std::to_string(10 * hearts));
    }
    SAL::setInstance(&start.sal);
}
