// The program's own loop on the baked sample disc, on a stepped clock: the exhibit's animal is
// petted on its head through its "TouchVariables" as the petting hand writes them (player 1, the
// hand's kind, the head's zone and a point on it) for three seconds, then the hand leaves (zone 0,
// the point's x at -1000). Its touch reactions start, name the head, complete a petting cycle each
// "pettingCycleTime", end a second after the hand left and end long 0.3 s later; the trusting
// animal's needs pay hearts for each cycle. Then two light taps on the ground, as the pointer sends
// them, 0.4 s apart once the touch has ended: the tapped-location proxy goes there, announced with counts 1 and 2;
// then the animal announced as built, which the player can interact with, moves it once more (count 3).
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRWorldTouchMessage.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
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
// The head's zone in the animal's sensitivity map and body-part table.
constexpr int kHeadZone = 1;
constexpr float kSettleSeconds = 2.0f;
constexpr float kPettingSeconds = 3.0f;
constexpr float kAfterSeconds = 2.0f;
// When the two taps on the ground come, from the animal's arrival.
constexpr float kTapSeconds[] = {6.5f, 6.9f};

// Keeps the exhibit's animal, pets it on a timetable of game time from its arrival, logs what its
// touch reactions send, and ends the game when the timetable is over.
class PettingHand : public ZKUListener
{
public:
    PettingHand(IZKUMessageHandler& bus, ZKUTimekeeper const& time, QXSettingManager const& settings)
        : ZKUListener(bus), mTime(time), mSettings(settings)
    {
        for (unsigned int const type : {ZKAMsg::EntityAddedToWorld, ZKAMsg::EarnedHearts,
                                        JVRMsg::PlayerIsInteractingWithEntity, JVRMsg::PlayerTouchAtZone,
                                        JVRMsg::WorldWasTouched})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::EntityAddedToWorld)
        {
            ZKEntityHandle const& added = static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
            IZKEntity const* const entity = added.getConst();
            if (entity != nullptr && entity->getName() == ZKStringToken("Animal"))
            {
                animal = added;
                mArrivedAt = mTime.getTimeSinceStartup();
                getMessageHandler().subscribeToTargetedMessage(animal.getGUID(), ZKAMsg::PettingCycleComplete, this);
            }
        }
        else if (type == ZKAMsg::EarnedHearts)
        {
            // The animal's own, not the story's.
            IZKPropertyMap const& paid = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
            if (paid.getPropertyConst<ZKEntityHandle>(kEntityHandleToken, ZKEntityHandle()).getGUID() ==
                animal.getGUID())
            {
                hearts.push_back(paid.getInt(kIntValueToken, 0));
            }
        }
        else if (type == JVRMsg::PlayerIsInteractingWithEntity)
        {
            log(static_cast<ZKUEntityHandleMessage const&>(message).getEntity().isValid() ? "interacting Animal"
                                                                                         : "interacting none");
        }
        else if (type == JVRMsg::PlayerTouchAtZone)
        {
            log(std::string("at zone ") + static_cast<ZKPropertyMapMessage const&>(message)
                                              .getVal()
                                              ->getStringToken(kStringTokenValueToken)
                                              .getStr()
                                              .c_str());
        }
        else if (type == ZKAMsg::PettingCycleComplete)
        {
            cycles.push_back(now());
        }
        else if (type == JVRMsg::WorldWasTouched)
        {
            auto const& touch = static_cast<JVRWorldTouchMessage const&>(message);
            IZKEntity const* const proxy =
                mSettings.getSetting()->getEntityManager()->getEntityByGUID(touch.getGUID());
            log(std::string("touched ") + (proxy != nullptr ? proxy->getName().getStr().c_str() : "?") + " " +
                std::to_string(touch.getValue()) + " at " +
                std::to_string(static_cast<int>(proxy != nullptr ? proxy->getWorldTransform().getTranslation().x : 0)));
        }
    }

    // Once a frame, before the game's: writes the hand's slot as the timetable says.
    void step()
    {
        IZKEntity* const entity = animal.operator->();
        if (entity == nullptr)
        {
            return;
        }
        float const t = now();
        auto const touches = entity->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kTouchVariablesToken);
        ASSERT_TRUE(touches) << "the animal's description gives it its touch variables";
        bool const petting = t >= kSettleSeconds && t < kSettleSeconds + kPettingSeconds;
        if (t >= kSettleSeconds && !mTrusting)
        {
            // A trusting animal: its needs pay hearts for petting above 0.7.
            auto const table = entity->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
            *table->getPropertyPointer<float>(kTrustToken) = 0.8f;
            mTrusting = true;
        }
        ZKUVector3 point = entity->getWorldTransform().getTranslation() + ZKUVector3(0.0f, 1.5f, 0.3f);
        point.x = petting ? point.x : -1000.0f;
        touches->setProperty(kTouchZone0Token, petting ? kHeadZone : 0, kAllocBucketGeneral);
        touches->setProperty(kTouchType0Token, 0, kAllocBucketGeneral);
        touches->setProperty(kTouchPosition0Token, point, kAllocBucketGeneral);
        if (petting && leftAt < 0.0f)
        {
            startedAt = t;
        }
        if (!petting && t >= kSettleSeconds && leftAt < 0.0f)
        {
            leftAt = t;
        }
        for (std::size_t i = 0; i < std::size(kTapSeconds); ++i)
        {
            if (t >= kTapSeconds[i] && mTaps == i)
            {
                ZKUTransform where;
                where.setTranslation(ZKUVector3(3.0f, 0.0f, 1.0f));
                ZKPropertyMapMessage tap(JVRMsg::WorldWasTapped, nullptr);
                tap.getVal()->setProperty(kClickTransformToken, where, kAllocBucketGeneral);
                getMessageHandler().dispatchMessage(tap);
                ++mTaps;
                if (mTaps == std::size(kTapSeconds))
                    announceBuilt();
            }
        }
        if (t >= kSettleSeconds + kPettingSeconds + kAfterSeconds)
        {
            getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::ExitApp));
        }
    }
    // The animal, which answers the general mode's interactions, and the tapped proxy, which does
    // not, each announced as built at x = 5: only the animal's counts as a touch there.
    void announceBuilt()
    {
        IZKEntityMgr& entities = *mSettings.getSetting()->getEntityManager();
        for (char const* name : {"Animal", "TappedLocationProxy"})
        {
            ZKPropertyMapMessage built(JVRMsg::EntityBuilt, nullptr);
            ZKUTransform where;
            where.setTranslation(ZKUVector3(5.0f, 0.0f, 2.0f));
            built.getVal()->setProperty(kEntityHandleToken, entities.getEntity(ZKStringToken(name)), kAllocBucketGeneral);
            built.getVal()->setProperty(kTransformToken, where, kAllocBucketGeneral);
            getMessageHandler().dispatchMessage(built);
        }
    }
    float now() const { return mTime.getTimeSinceStartup() - mArrivedAt; }
    void log(std::string what) { entries.push_back(std::move(what)); }

    ZKEntityHandle animal;
    std::vector<std::string> entries;
    std::vector<float> cycles;
    std::vector<int> hearts;
    float startedAt = -1.0f;
    float leftAt = -1.0f;

private:
    ZKUTimekeeper const& mTime;
    QXSettingManager const& mSettings;
    std::size_t mTaps = 0;
    float mArrivedAt = 0.0f;
    bool mTrusting = false;
};

struct PettingClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        if (hand != nullptr)
        {
            hand->step();
        }
        return PumpingSAL::update();
    }
    unsigned int now = 0;
    PettingHand* hand = nullptr;
};

std::vector<std::string> touchLines(std::vector<std::string> const& lines)
{
    std::vector<std::string> out;
    std::ranges::copy_if(lines, std::back_inserter(out), [](std::string const& line) {
        return line.starts_with("AI Animal: graph event Touch") || line.starts_with("AI Animal: touched ");
    });
    return out;
}
} // namespace

TEST(TouchReactionSampleDiscTest, PettingTheAnimalsHeadRunsItsTouchReactionsAndPaysHearts)
{
    SampleDiscServices start;
    PettingClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        PettingHand hand(services.getMessageHandler(), services.getGameTime(), services.getSettingManager());
        clock.hand = &hand;
        OSStandInSetFrameLimit(2400);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        clock.hand = nullptr;

        ASSERT_TRUE(hand.animal.isValid());
        ASSERT_GT(hand.leftAt, 0.0f) << "the timetable ran to its end";
        // The touch reactions, by their graph events and lines: the idle animal's reactions are on
        // and end long once before the hand comes; then one touch of the head, which ends about a
        // second after the hand left and ends long 0.3 s later.
        EXPECT_EQ(touchLines(start.writer.lines),
                  (std::vector<std::string>{"AI Animal: graph event TouchStopLong", "AI Animal: graph event TouchStart",
                                            "AI Animal: touched Head", "AI Animal: graph event TouchStop",
                                            "AI Animal: graph event TouchStopLong"}));
        EXPECT_EQ(hand.entries,
                  (std::vector<std::string>{"interacting Animal", "at zone Head", "interacting none",
                                            "touched TappedLocationProxy 1 at 3", "touched TappedLocationProxy 2 at 3",
                                            "touched TappedLocationProxy 3 at 5"}));
        // A petting cycle each "pettingCycleTime" (1 s by default) of touching: the three seconds
        // of the hand and the second it is waited for.
        ASSERT_EQ(hand.cycles.size(), 3u);
        for (std::size_t i = 1; i < hand.cycles.size(); ++i)
        {
            EXPECT_NEAR(hand.cycles[i] - hand.cycles[i - 1], 1.0f, 0.07f) << i;
        }
        // Each cycle pays the trusting animal's hearts.
        EXPECT_EQ(hand.hearts.size(), hand.cycles.size());
        EXPECT_TRUE(std::ranges::all_of(hand.hearts, [](int paid) { return paid > 0; }));
    }
    SAL::setInstance(&start.sal);
}
