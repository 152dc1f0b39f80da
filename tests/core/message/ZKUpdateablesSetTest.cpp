/*
 * Checks the order in which the set walks its entries, and that the walk stays in step when an
 * update adds or removes entries. The probes append their letter to one log and frames() puts a
 * bar after each walk, so "abc|cd|" stands for two walks.
 */
#include "core/message/ZKUpdateablesSet.h"

#include "UpdateableProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Probe = UpdateableProbe;

class ZKUpdateablesSetTest : public testing::Test
{
protected:
    std::string frames(IZKUpdateable& container, int count)
    {
        mLog.clear();
        for (int i = 0; i < count; ++i)
        {
            container.update();
            mLog += '|';
        }
        return mLog;
    }

    // Declared before the probes, which are constructed with it.
    std::string mLog;
    Probe mA{mLog, 'a'}, mB{mLog, 'b'}, mC{mLog, 'c'}, mD{mLog, 'd'};
    ZKUpdateablesSet mSet;
};

TEST_F(ZKUpdateablesSetTest, UpdatesInInsertionOrderAndRemovesTheFirstOccurrence)
{
    mSet.addUpdateable(mA);
    mSet.addUpdateable(mB);
    mSet.addUpdateable(mC);
    // An entry may be in the set twice and is then updated twice. One removal takes out the first,
    // so "abca" becomes "bca".
    mSet.addUpdateable(mA);
    EXPECT_EQ(frames(mSet, 2), "abca|abca|");

    mSet.removeUpdateable(mA);
    EXPECT_EQ(frames(mSet, 1), "bca|");
    mSet.removeUpdateable(mB);
    mSet.removeUpdateable(mD);
    EXPECT_EQ(frames(mSet, 1), "ca|");
}

TEST_F(ZKUpdateablesSetTest, ChangesDuringAWalkSkipNoEntryAndRepeatNone)
{
    mSet.addUpdateable(mA);
    mSet.addUpdateable(mB);
    mSet.addUpdateable(mC);
    mB.action = [this]
    {
        // Removing a and b moves c to the front while b is being updated; the walk has to step
        // back with it or c would be skipped.
        mSet.removeUpdateable(mA); // already updated
        mSet.removeUpdateable(mB); // itself
        mSet.addUpdateable(mD);    // from the next walk on
        mB.action = nullptr;
    };
    EXPECT_EQ(frames(mSet, 2), "abc|cd|");

    mC.action = [this] { mSet.removeUpdateable(mD); };
    EXPECT_EQ(frames(mSet, 1), "c|") << "an entry removed ahead of the walk is not updated";
}

TEST_F(ZKUpdateablesSetTest, ANestedWalkKeepsTheOuterWalkInStep)
{
    ZKUpdateablesSet outer;
    outer.addUpdateable(mA);
    outer.addUpdateable(mSet);
    outer.addUpdateable(mC);
    mSet.addUpdateable(mB);
    // The inner walk shortens the outer list while the outer walk stands at its second entry; c
    // must still follow. In the second walk a is already gone and the removal does nothing.
    mB.action = [&outer, this] { outer.removeUpdateable(mA); };
    EXPECT_EQ(frames(outer, 2), "abc|bc|");
}
} // namespace
