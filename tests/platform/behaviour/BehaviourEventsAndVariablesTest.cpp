/*
 * Checks the event queue and the graph data's tables apart from any running graph. The queue is a
 * first-in, first-out buffer of limited size that carries ids with an optional payload pointer and
 * can translate ids between two numberings. The graph data give each added variable or event an
 * index for later access, and an index outside the tables reads as zero or an empty name.
 */
#include "behaviour/hkbBehaviorGraphData.h"
#include "behaviour/hkbEventQueue.h"

#include <gtest/gtest.h>

TEST(BehaviourEventQueueTest, KeepsOrderAndDropsWhatDoesNotFit)
{
    hkbEventQueue queue(2);
    int payload = 0;
    EXPECT_TRUE(queue.enqueue(4, &payload));
    EXPECT_TRUE(queue.enqueue(7));
    // Both places are taken, so the new event is refused and the queued ones stay. Taking one out
    // makes room, and 9 then lines up behind 7.
    EXPECT_FALSE(queue.enqueue(9));
    EXPECT_TRUE(queue.contains(7));
    EXPECT_FALSE(queue.contains(9));

    hkbEvent event;
    ASSERT_TRUE(queue.dequeue(event));
    EXPECT_EQ(event.getId(), 4);
    EXPECT_EQ(event.m_payload, &payload);
    EXPECT_TRUE(queue.enqueue(9));
    ASSERT_TRUE(queue.dequeue(event));
    EXPECT_EQ(event.getId(), 7);
    ASSERT_TRUE(queue.dequeue(event));
    EXPECT_EQ(event.getId(), 9);
    EXPECT_FALSE(queue.dequeue(event));

    queue.enqueue(1);
    queue.clear();
    EXPECT_TRUE(queue.isEmpty());
}

TEST(BehaviourEventQueueTest, MapsEventIdsBothWaysAndRefusesIdsOutsideTheMap)
{
    hkbEventQueue queue;
    // The position is the external id and the value the internal one: external 0 is internal 2,
    // and external 1 has none. The way back searches the values, so internal 0 is found at 2.
    queue.setEventIdMap({2, -1, 0});
    struct Case
    {
        hkInt32 id;
        bool externalToInternal;
        hkInt32 expected;
    } const cases[] = {{0, true, 2},  {2, true, 0},   {1, true, hkbEvent::EVENT_ID_NULL},
                       {3, true, -1}, {-5, true, -1}, {2, false, 0},
                       {0, false, 2}, {1, false, -1}, {99, false, -1}};
    for (Case const& c : cases)
        EXPECT_EQ(queue.mapEventId(c.id, c.externalToInternal), c.expected) << c.id << " " << c.externalToInternal;
}

TEST(BehaviourGraphDataTest, VariablesReadAndWriteByIndexAndName)
{
    hkbBehaviorGraphData data;
    int const speed = data.addVariable("Speed", hkbBehaviorGraphData::VARIABLE_TYPE_REAL);
    int const running = data.addVariable("IsRunning", hkbBehaviorGraphData::VARIABLE_TYPE_BOOL);
    int const target = data.addVariable("Target", hkbBehaviorGraphData::VARIABLE_TYPE_VECTOR4);
    int const count = data.addVariable("Count", hkbBehaviorGraphData::VARIABLE_TYPE_INT32);

    EXPECT_EQ(data.findVariable("IsRunning"), running);
    EXPECT_EQ(data.findVariable("Missing"), -1);
    EXPECT_EQ(data.getVariableName(target), "Target");

    data.setVariableReal(data.findVariable("Speed"), 2.5f);
    data.setVariableBool(running, true);
    data.setVariableQuad(target, {1, 2, 3, 4});
    data.setVariableWord(count, -7);
    EXPECT_FLOAT_EQ(data.getVariableReal(speed), 2.5f);
    // A true bool is only promised to be a nonzero word, while false is exactly 0.
    EXPECT_NE(data.getVariableWord(running), 0);
    EXPECT_TRUE(data.getVariableBool(running));
    EXPECT_FLOAT_EQ(data.getVariableQuad(target).z, 3.0f);
    EXPECT_EQ(data.getVariableWord(count), -7);
    data.setVariableBool(running, false);
    EXPECT_EQ(data.getVariableWord(running), 0);
}

TEST(BehaviourGraphDataTest, IndicesOutsideTheTablesAreIgnored)
{
    hkbBehaviorGraphData data;
    int const speed = data.addVariable("Speed", hkbBehaviorGraphData::VARIABLE_TYPE_REAL);
    data.addEvent("Run");
    // With one variable and one event, 0 is the only valid index and 1 is the first past the end.
    for (int bad : {-1, 1, 1000})
    {
        data.setVariableWord(bad, 5);
        data.setVariableQuad(bad, {1, 1, 1, 1});
        EXPECT_EQ(data.getVariableWord(bad), 0);
        EXPECT_FLOAT_EQ(data.getVariableQuad(bad).x, 0.0f);
        EXPECT_EQ(data.getEventName(bad), "");
    }
    // None of the ignored writes landed on the one real variable.
    EXPECT_FLOAT_EQ(data.getVariableReal(speed), 0.0f);
    EXPECT_EQ(data.findEvent("Run"), 0);
    // A quad variable has no word of its own to write.
    int const target = data.addVariable("Target", hkbBehaviorGraphData::VARIABLE_TYPE_QUATERNION);
    data.setVariableWord(target, 12);
    // The write was dropped, and reading the word gives 0.
    EXPECT_EQ(data.getVariableWord(target), 0);
}
