/*
 * The tests drive one animal's performance controller with messages aimed at that animal and
 * compare what comes back: bus messages, graph events, report lines and the state of the
 * perception record. The fixture puts a single record into the animal's performance-point slot, so
 * a test shapes its case by changing that record, the animal's variable table or the clock before
 * it sends InitiatePerformance and then TerminatePerformance. A log on the same bus turns each
 * message it hears into a line in order of arrival, so the expected lists check order as well as
 * content. Time passes for the controller where a test calls its update.
 */
#include "InnerStateTestSupport.h"
#include "PerceptionTestSupport.h"
#include "ai/JVRPerformanceControllerFactory.h"
#include "entity/ZKPerceptionInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// One line per message the performance sends: its name and the amount, need or other party.
class PerformanceLog : public ZKUListener
{
public:
    PerformanceLog(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        // The adjustments are addressed to one animal, so they need a targeted subscription; an
        // adjustment sent to another entity stays out of the log. The types in the second loop are
        // broadcast.
        for (unsigned int const type : {JVRMsg::AdjustEntityTrust, JVRMsg::AdjustEntityEnergy, JVRMsg::AdjustNeed})
        {
            bus.subscribeToTargetedMessage(animal, type, this);
        }
        for (unsigned int const type : {ZKAMsg::BeginEntityInteraction, ZKAMsg::EndEntityInteraction,
                                        ZKAMsg::StartPerformance, ZKAMsg::EndPerformance, ZKAMsg::EarnedHearts})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast and the dereference hold for a property map message with a map in it. A type
        // added to the subscriptions above must carry one too.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        unsigned int const type = message.getTypeId();
        std::string line =
            ZKUMessageTypeManager::getMessageTypeManager()->findNameById(type).getStr().c_str();
        ZKString amount;
        if (type == JVRMsg::AdjustEntityTrust || type == JVRMsg::AdjustEntityEnergy || type == JVRMsg::AdjustNeed)
        {
            // The %g keeps a float readable, -0.3 rather than -0.300000012, so it can be compared
            // as text. A missing value shows as -1 and a missing need as kNone.
            amount.printf(" %g %d", map.getFloat(kVarValueFloatToken, -1.0f),
                          static_cast<int>(map.getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(
                              kNeedToAdjustToken, ZKNeedTypeEnum::kNone)));
        }
        else if (type == ZKAMsg::EarnedHearts)
        {
            amount.printf(" %d", map.getInt(kIntValueToken, -1));
        }
        else if (type == ZKAMsg::BeginEntityInteraction || type == ZKAMsg::EndEntityInteraction)
        {
            amount.printf(" %u %d", map.getPropertyConst<ZKEntityHandle>(kSecondEntityToken, ZKEntityHandle::Null).getGUID(),
                          map.getInt(kEntityInteractionTypeToken, -1));
        }
        // StartPerformance and EndPerformance take no branch above, so their line is the name
        // alone.
        lines.push_back(line + amount.c_str());
    }
    std::vector<std::string> lines;
};

class PerformanceControllerTest : public AITest
{
protected:
    static constexpr unsigned int kAnimal = 7;
    static constexpr unsigned int kPoint = 8;
    static constexpr unsigned int kPost = 9;

    PerformanceControllerTest()
    {
        mAnimal.setProperty(kHeadlookInfoToken, mHeadlook, kAllocBucketGeneral);
        // The record belongs to the point, entity 8, but its parent is the post, entity 9. A
        // performance therefore begins two interactions, and the post is what the head look and
        // the object reaction refer to.
        mRecord.parent = ZKEntityHandle(kPost, &mManager);
        mRecord.behaviorEvent = ZKStringToken("Scratch");
        mRecord.needSatisfied = ZKNeedTypeEnum::kPlay;
        mRecord.heartReward = 5;
        mRecord.playAdjustment = -0.3f;
        // The slot is given the address of the fixture's own record, so a later change to mRecord
        // needs no new setPerceptionInfo call.
        records()->setPerceptionInfo(ePerceptionInfo_PerformancePoint, &mRecord);
        // The controller shares the container in the animal's property, which is how a test can
        // swap or empty the slot after construction. The cast gives the tests update and
        // getPerformanceTimer.
        mController.reset(static_cast<JVRPerformanceController*>(mFactory.createController(
            {mBus, mHandle, tableOf(mAnimal), records(), nullptr})));
    }
    // The controller is released first, while the bus, record, clock and factory it was built from
    // still exist.
    ~PerformanceControllerTest() override { mController.reset(); }

    ZKURefCountedPtr<ZKPerceptionInfoContainer> records()
    {
        return mAnimal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
    }
    void send(unsigned int type) { mBus.dispatchTargetedMessage(kAnimal, ZKUMessage(type)); }
    // A flag that was never set counts as not checking.
    bool checking() const { return mAnimal.getBool(kCheckPerformanceInteractionToken, false); }

    // The need weights the hearts take.
    Map ownVariables() const
    {
        Map own = newMap();
        own->setProperty(kPlayNeedToken, 0.5f, kAllocBucketGeneral);
        own->setProperty(kHungerNeedToken, 0.8f, kAllocBucketGeneral);
        return own;
    }

    // Members are initialised in the order they are declared: the animal needs the table and the
    // graph, the handle needs the animal, and the controller comes last.
    Map mOwn = ownVariables();
    // The animal is built with this graph; the pointer is kept so that tests can read the events
    // it received.
    InnerStateGraph* mGraph = new InnerStateGraph;
    IZKEntity& mAnimal = animal(kAnimal, "Animal", newMap(), mGraph, mOwn);
    ZKEntityHandle mHandle{&mAnimal, &mManager};
    IZKEntity& mPoint = spawn(kPoint, "Point");
    IZKEntity& mPost = spawn(kPost, "Post");
    ZKURefCountedPtr<IZKHeadlookInfo> mHeadlook{ZKHeadlookInfoFactory().create()};
    InnerStateClock mClock;
    ZKPerceptionInfo mRecord{ZKEntityHandle(kPoint, &mManager), nullptr, mClock};
    PerceptionTestInteractions mInteractions;
    JVRPerformanceControllerFactory mFactory{mGUIDs, {mInteractions, mClock, &reports}};
    PerformanceLog mLog{mBus, kAnimal};
    std::unique_ptr<JVRPerformanceController> mController;
};
} // namespace

// The interactions nest: the point begins first and ends last, with the post inside. The
// adjustments and the hearts come between EndPerformance and the first interaction end.
TEST_F(PerformanceControllerTest, ASuccessfulPerformancePaysTheRewardTimesTheLiveNeedWeight)
{
    // With this set the head turns to the parent post, not to the point itself; ending the
    // performance clears the target again.
    mRecord.headlookAtParent = true;
    mRecord.trustAdjustment = 0.005f;
    mRecord.energyAdjustment = 0.1f;
    send(JVRMsg::InitiatePerformance);
    EXPECT_TRUE(mRecord.isEngagedByMe());
    EXPECT_TRUE(mRecord.interacting);
    EXPECT_TRUE(checking());
    EXPECT_EQ(mHeadlook->getTarget(), &mPost);
    send(JVRMsg::TerminatePerformance);
    // 5 x 0.5 = 2.5 hearts, truncated; the trust adjustment of 0.005 is too small to send.
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{
                              "BeginEntityInteraction 8 2", "BeginEntityInteraction 9 2", "StartPerformance",
                              "EndPerformance", "AdjustEntityEnergy 0.1 0", "AdjustNeed -0.3 2", "EarnedHearts 2",
                              "EndEntityInteraction 9 2", "EndEntityInteraction 8 2"}));
    EXPECT_FALSE(mRecord.isEngagedByMe());
    EXPECT_FALSE(mRecord.interacting);
    EXPECT_FALSE(checking());
    EXPECT_EQ(mHeadlook->getTarget(), nullptr);
    EXPECT_EQ(reports.lines, std::vector<std::string>{"AI Animal: performed Scratch (+2 hearts)"});
    // A negative timer is the state with no performance running.
    EXPECT_LT(mController->getPerformanceTimer(), 0.0f);
}

// Hunger pays 5 x 0.8 = 4 hearts. Play with a reward of 1 gives 1 x 0.5 = 0.5, which truncates to
// 0, and then no EarnedHearts message is sent at all.
TEST_F(PerformanceControllerTest, HeartsFollowTheNeedTheRewardAndItsSign)
{
    struct Case
    {
        ZKNeedTypeEnum::eNeedTypeEnum need;
        int reward;
        char const* paid;
    };
    // Hunger weighs 0.8, play 0.5 and rest nothing (the table has none); a reward below zero is no
    // debt of billions of hearts.
    for (Case const& c : {Case{ZKNeedTypeEnum::kHunger, 5, "EarnedHearts 4"}, Case{ZKNeedTypeEnum::kNone, 5, nullptr},
                          Case{ZKNeedTypeEnum::kRest, 5, nullptr}, Case{ZKNeedTypeEnum::kPlay, -1, nullptr},
                          Case{ZKNeedTypeEnum::kPlay, 1, nullptr}})
    {
        mRecord.needSatisfied = c.need;
        mRecord.heartReward = c.reward;
        send(JVRMsg::InitiatePerformance);
        // Dropping the lines of the start leaves just what the end sends.
        mLog.lines.clear();
        send(JVRMsg::TerminatePerformance);
        std::vector<std::string> hearts;
        std::ranges::copy_if(mLog.lines, std::back_inserter(hearts),
                             [](std::string const& line) { return line.starts_with("EarnedHearts"); });
        EXPECT_EQ(hearts, c.paid != nullptr ? std::vector<std::string>{c.paid} : std::vector<std::string>{})
            << c.need << " " << c.reward;
        // The 2 is play, also in the rounds where the satisfied need is hunger, rest or none:
        // playAdjustment goes to the play need whatever the hearts are weighed by.
        EXPECT_NE(std::ranges::find(mLog.lines, "AdjustNeed -0.3 2"), mLog.lines.end()) << "adjusted all the same";
    }
}

// With the success flag false the end sends no EndPerformance, no adjustments and no hearts, yet
// both interactions are closed and the point is released, so that the animal is free for the next
// one.
TEST_F(PerformanceControllerTest, AFailedPerformanceEndsItsInteractionsWithoutPay)
{
    tableOf(mAnimal).setProperty(kBehaviorSucceededToken, false, kAllocBucketGeneral);
    send(JVRMsg::InitiatePerformance);
    mLog.lines.clear();
    send(JVRMsg::TerminatePerformance);
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"EndEntityInteraction 9 2", "EndEntityInteraction 8 2"}));
    EXPECT_FALSE(mRecord.isEngagedByMe());
}

TEST_F(PerformanceControllerTest, APerformanceNotEndedWithinAMinuteIsDroppedWithoutPay)
{
    send(JVRMsg::InitiatePerformance);
    mLog.lines.clear();
    // Each update adds one delta: 30 + 30 = 60 is still within the limit, and the next 0.1 takes
    // it over.
    mClock.delta = 30.0f;
    mController->update();
    mController->update();
    EXPECT_TRUE(mRecord.isEngagedByMe()) << "60 s is not yet over 60 s";
    mClock.delta = 0.1f;
    mController->update();
    EXPECT_FALSE(mRecord.isEngagedByMe());
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Idle"});
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"EndEntityInteraction 9 2", "EndEntityInteraction 8 2"}));
    // The performance's own end may still arrive after the timeout; it must not close the
    // interactions a second time.
    send(JVRMsg::TerminatePerformance);
    EXPECT_EQ(mLog.lines.size(), 2u) << "a disengaged point is left alone";
}

TEST_F(PerformanceControllerTest, NothingStartsWithoutAPointThatNamesABehaviour)
{
    // "Idle" is the event the timeout sends to the graph, and as a record's behaviour it counts as
    // none.
    for (char const* behaviour : {"", "Idle"})
    {
        mRecord.behaviorEvent = ZKStringToken(behaviour);
        send(JVRMsg::InitiatePerformance);
        EXPECT_FALSE(mRecord.isEngagedByMe()) << behaviour;
    }
    // An empty slot must withstand both messages, the end included.
    records()->setPerceptionInfo(ePerceptionInfo_PerformancePoint, nullptr);
    send(JVRMsg::InitiatePerformance);
    send(JVRMsg::TerminatePerformance);
    EXPECT_TRUE(mLog.lines.empty());
}

TEST_F(PerformanceControllerTest, OnlyTheEngagedPointsParentMakesTheAnimalReactToIt)
{
    auto const raise = [this](unsigned int raiser)
    {
        Map map = newMap();
        map->setProperty(kFirstEntityToken, ZKEntityHandle(raiser, &mManager), kAllocBucketGeneral);
        // The reaction is broadcast, so the controller has to compare the entity in the map with
        // its record's parent. That is why the point's own message, sent while engaged, adds no
        // event.
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerObjectReaction, map));
    };
    raise(kPost);
    EXPECT_TRUE(mGraph->events.empty()) << "not engaged yet";
    send(JVRMsg::InitiatePerformance);
    raise(kPoint);
    raise(kPost);
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"ReactToObject"});
}

TEST_F(PerformanceControllerTest, EatingBeginsWithTheFoodInTheFoodSlotOnly)
{
    // The performance point's record is in its slot all along, so the empty log shows that eating
    // does not fall back on it.
    mBus.dispatchTargetedMessage(kAnimal, ZKUMessage(ZKAMsg::BeginEatingPerformance));
    EXPECT_TRUE(mLog.lines.empty()) << "no food perceived";
    ZKPerceptionInfo food(ZKEntityHandle(kPoint, &mManager), nullptr, mClock);
    records()->setPerceptionInfo(ePerceptionInfo_Food, &food);
    mBus.dispatchTargetedMessage(kAnimal, ZKUMessage(ZKAMsg::BeginEatingPerformance));
    // The food record is local to this test, so it leaves the slot before it goes out of scope.
    records()->setPerceptionInfo(ePerceptionInfo_Food, nullptr);
    // Eating has interaction type 0 where a performance has 2, and there is one begin because this
    // record was given no parent.
    EXPECT_EQ(mLog.lines, std::vector<std::string>{"BeginEntityInteraction 8 0"});
    EXPECT_TRUE(food.interacting);
}
