/*
 * Checks how messages on the bus reach a game state operator and which property map each kind of
 * operator hands to its component. The fixture registers operators whose component only records
 * its input, so a test dispatches messages and then inspects mSeen and mErrors. The last test
 * builds its operators through the factory instead and judges them by the variables they leave in
 * the tracker.
 */
#include "logic/gamestate/GameStateTestSupport.h"
#include "logic/gamestate/ZKATypedMessageGameStateOperator.h"

#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// Keeps the maps it is handed.
class RecordingComponent : public IZKGameStateOperatorComponent
{
public:
    // The vector is only referenced, so it must outlive the component. Here it is a member of the
    // fixture, while the operators live in the test bodies.
    explicit RecordingComponent(std::vector<ZKURefCountedConstPtr<IZKPropertyMap>>& seen) : mSeen(seen) {}
    ZKURefCountedConstPtr<IZKPropertyMap> operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map,
                                                  IZKGameStateTracker&) override
    {
        // Storing the counted pointer keeps the map alive after the dispatch, so a test can still
        // compare its address and contents.
        mSeen.push_back(map);
        return map;
    }

private:
    std::vector<ZKURefCountedConstPtr<IZKPropertyMap>>& mSeen;
};
} // namespace

class ZKAGameStateOperatorTest : public GameStateTest
{
protected:
    template <class Operator> std::unique_ptr<Operator> listen(char const* message)
    {
        auto op = std::make_unique<Operator>(mBus, typeId(message), ZKIdentifier(ZKStringToken("Rule")),
                                             new RecordingComponent(mSeen),
                                             new ZKANullGameStateOperatorLogger, mErrors);
        // The tracker is set before the operator is returned, so no test can dispatch a message to
        // an operator without one.
        op->setTracker(&mTracker);
        return op;
    }

    ZKAGameStateTracker mTracker{kDataSourceTypeGlobal, mChanges};
    std::vector<ZKURefCountedConstPtr<IZKPropertyMap>> mSeen;
};

TEST_F(ZKAGameStateOperatorTest, AnIntMessageBecomesAMapHoldingOnlyItsValue)
{
    // The local keeps the operator alive through the dispatch; a discarded unique_ptr would
    // destroy it at the end of this statement.
    auto const op = listen<ZKAIntMessageGameStateOperator>("TestIntMessage");
    mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), 5));
    ASSERT_EQ(mSeen.size(), 1u);
    EXPECT_EQ(mSeen[0]->size(), 1u);
    EXPECT_EQ(mSeen[0]->getInt(k("IntValue"), 0), 5);
}

TEST_F(ZKAGameStateOperatorTest, AMessageOperatorHandsOverTheMessageMapOrTheEmptyMap)
{
    auto const op = listen<ZKAMessageGameStateOperator>("TestMapMessage");
    ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
    mBus.dispatchMessage(ZKPropertyMapMessage(typeId("TestMapMessage"), payload));
    // Same type id, but this message class carries no property map. The component still runs, with
    // an empty map instead of null, and nothing is reported.
    mBus.dispatchMessage(ZKUIntMessage(typeId("TestMapMessage"), 3));
    ASSERT_EQ(mSeen.size(), 2u);
    // Comparing addresses shows that the payload itself is passed on, not a copy.
    EXPECT_EQ(mSeen[0].get(), payload.get());
    EXPECT_TRUE(mSeen[1]->empty());
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKAGameStateOperatorTest, ATypedOperatorIgnoresMessagesOfAnotherClassAndReportsItOnce)
{
    auto const op = listen<ZKAIntMessageGameStateOperator>("TestIntMessage");
    // Both operators listen to the same type id, so only the class of the message can tell them
    // apart.
    auto const other = listen<ZKABoolMessageGameStateOperator>("TestIntMessage");
    // Three rounds separate "once" from "per message": the bool operator records three maps, while
    // the int operator's mismatch leaves a single report.
    for (int i = 0; i < 3; ++i)
    {
        mBus.dispatchMessage(ZKUBoolMessage(typeId("TestIntMessage"), true));
    }
    ASSERT_EQ(mSeen.size(), 3u) << "only the bool operator ran";
    EXPECT_TRUE(mSeen[0]->getBool(k("BoolValue"), false));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"Rule\""), std::string::npos) << mErrors.reports[0];
}

TEST_F(ZKAGameStateOperatorTest, FactoriesBuildTheVariantTheDescriptionNames)
{
    // No constant is set, so the 8 sent below can reach Counter only by way of SourceKey.
    Description const root =
        component(kOperatorComponentTypeSetValueInt).key("KeyToSet", "Counter").key("SourceKey", "IntValue");
    std::unique_ptr<IZKGameStateOperator> const none(
        mOperators.createOperator(op(kGameStateOperatorTypeNone, "TestIntMessage", root).map()));
    EXPECT_EQ(none, nullptr);
    std::unique_ptr<IZKGameStateOperator> const withoutComponent(
        mOperators.createOperator(description()
                                      .set("GameStateOperatorType", kGameStateOperatorTypeIntMessage)
                                      .set("MessageTypeId", typeId("TestIntMessage"))
                                      .map()));
    std::unique_ptr<IZKGameStateOperator> const built(
        mOperators.createOperator(op(kGameStateOperatorTypeIntMessage, "TestIntMessage", root).map()));
    ASSERT_NE(built, nullptr);
    ASSERT_NE(withoutComponent, nullptr);
    withoutComponent->setTracker(&mTracker);
    built->setTracker(&mTracker);
    mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), 8));
    EXPECT_EQ(mTracker.getVariable<int>(k("Counter"), 0), 8);
    EXPECT_EQ(mTracker.getGameStateVariables()->size(), 1u) << "the operator without a component did nothing";
}
