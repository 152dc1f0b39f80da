/*
 * Drives the mediator through the message bus and checks the messages it sends back. Score and
 * progress requests carry descriptions of variables, which are read from the installed trackers,
 * weighted and answered during the send. Dirt reports are instead summed and go out only when
 * update() is called. The recorder collects the answers of a whole test, so the loops clear it
 * before each case.
 */
#include "logic/tasks/ZKAChallengeScoreMediator.h"

#include "core/message/ZKAMsg.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

namespace
{
class ZKAChallengeScoreMediatorTest : public TaskSystemTest
{
protected:
    ZKAChallengeScoreMediatorTest()
    {
        // An element names a key and a source but no type, so the float type of this key is
        // declared before its value is stored.
        declare("Points", kPropertyType_float);
        install(kDataSourceTypeGlobal).setVariable(k("Hearts"), 3);
        install(kDataSourceTypeChallenge).setVariable(k("Points"), 4.0f);
    }

    // Describes one weighted term. A null multiplier leaves the property out, which then counts as
    // a weight of 1.
    Description element(char const* key, ZKDataSourceType source, float const* multiplier = nullptr)
    {
        Description d = description();
        d.key("PropertyKey", key).set("DataSource", source);
        if (multiplier != nullptr)
        {
            d.set("ChallengeMultiplier", *multiplier);
        }
        return d;
    }
    float sentFloat(std::size_t index, ZKPropertyKey const& key) const
    {
        // The fallback of -1 is a value no case expects, so a message without the key cannot pass
        // for a score of 0.
        return mSent.sent.at(index).second->getFloat(key, -1.0f);
    }

    // Members are built before the constructor body installs the trackers, so the mediator has to
    // find them when a message arrives.
    ZKAChallengeScoreMediator mMediator{mBus, mTrackers};
    SentMaps mSent{
        mBus, {ZKAMsg::UpdateChallengeScore, ZKAMsg::AddToChallengeProgress, ZKAMsg::EntityDirtAmountUpdate}};
};

TEST_F(ZKAChallengeScoreMediatorTest, SpecialScoreIsTheWeightedSumOfItsElements)
{
    float const two = 2.0f;
    struct Case
    {
        std::vector<Description> elements;
        bool withList;
        float points;
    };
    // The first case is 3 hearts * 2 plus 4 points * 1 = 10. An empty list and a request without a
    // list both still get an answer, with 0 points.
    std::vector<Case> const cases = {
        {{element("Hearts", kDataSourceTypeGlobal, &two), element("Points", kDataSourceTypeChallenge)},
         true,
         10.0f},
        {{}, true, 0.0f},
        {{}, false, 0.0f},
        // Sources without a tracker and missing variables weigh nothing.
        {{element("Hearts", kDataSourceTypeSetting, &two), element("Missing", kDataSourceTypeGlobal)},
         true,
         0.0f},
    };
    for (Case const& c : cases)
    {
        mSent.sent.clear();
        Description request = description();
        // The request itself names the message type under which the answer is expected.
        request.set("MessageTypeId", ZKAMsg::UpdateChallengeScore);
        if (c.withList)
        {
            ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
            for (Description const& e : c.elements)
            {
                list->addProperty(
                    kPropertyType_propertymap,
                    ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, e.map()));
            }
            request.set("ChallengeScoreElements", list);
        }
        send("UpdateSpecialChallengeScore", request);
        ASSERT_EQ(mSent.sent.size(), 1u);
        EXPECT_EQ(mSent.sent[0].first, ZKAMsg::UpdateChallengeScore);
        EXPECT_FLOAT_EQ(sentFloat(0, kChallengePointsToken), c.points);
    }
}

TEST_F(ZKAChallengeScoreMediatorTest, ProgressIsTheElementOverTheTotalAndNeverInfinite)
{
    install(kDataSourceTypeSetting).setVariable(k("Hearts"), 20);
    float const zero = 0.0f;
    struct Case
    {
        Description total;
        float ratio;
    };
    // 4 / 20 gives 0.2. The zero multiplier and the missing variable both make the total 0, and
    // the ratio is then sent as 0.
    for (Case const& c : {Case{element("Hearts", kDataSourceTypeSetting), 0.2f},
                          Case{element("Hearts", kDataSourceTypeSetting, &zero), 0.0f},
                          Case{element("Missing", kDataSourceTypeSetting), 0.0f}})
    {
        mSent.sent.clear();
        // 4 points of the challenge over the total.
        send("UpdateChallengeProgress",
             description()
                 .set("ChallengeProgressElement", element("Points", kDataSourceTypeChallenge).map())
                 .set("ChallengeProgressTotal", c.total.map()));
        ASSERT_EQ(mSent.sent.size(), 1u);
        EXPECT_EQ(mSent.sent[0].first, ZKAMsg::AddToChallengeProgress);
        EXPECT_FLOAT_EQ(sentFloat(0, kFloatValueToken), c.ratio);
    }
    mSent.sent.clear();
    // A request without a total is dropped, unlike one whose total works out to 0, which is
    // answered.
    send("UpdateChallengeProgress",
         description().set("ChallengeProgressElement", element("Points", kDataSourceTypeChallenge).map()));
    EXPECT_TRUE(mSent.sent.empty()) << "no total, nothing sent";
}

TEST_F(ZKAChallengeScoreMediatorTest, DirtReportsOfAFrameGoOutAsOneSumAtTheUpdate)
{
    for (float const amount : {0.1f, 0.2f, 0.3f})
    {
        send("DirtRemovedFromAnimal",
             description().set("PctDirty", amount).set("PercentDirtRemoved", amount));
    }
    // A report without amounts adds nothing to either sum, which stay at 0.1 + 0.2 + 0.3 = 0.6.
    send("DirtRemovedFromAnimal", description());
    EXPECT_TRUE(mSent.sent.empty());
    mMediator.update();
    ASSERT_EQ(mSent.sent.size(), 1u);
    EXPECT_EQ(mSent.sent[0].first, ZKAMsg::EntityDirtAmountUpdate);
    EXPECT_FLOAT_EQ(sentFloat(0, kPctDirtyToken), 0.6f);
    EXPECT_FLOAT_EQ(sentFloat(0, kPercentDirtRemovedToken), 0.6f);
    // The first update used up the sums, so a second one with no report in between sends nothing.
    mMediator.update();
    EXPECT_EQ(mSent.sent.size(), 1u);
}
} // namespace
