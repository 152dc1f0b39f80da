/*
 * Checks, through the enter and exit entries in the shared log, that a
 * ZKATaskStateMachineActivation has at most one state machine going at a time. Deactivating an
 * idle one logs nothing, and activating a running one leaves the old machine before entering the
 * new. Names that give no usable tree leave it idle.
 */
#include "logic/tasks/ZKATaskStateMachineActivation.h"

#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "logic/tasks/TaskSystemTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ZKATaskStateMachineActivationTest : public TaskSystemTest
{
protected:
    ZKObserverStateMachineFactory mFactory{mChanges, mActions, mComparisons, mRegistry, mErrors};
};

TEST_F(ZKATaskStateMachineActivationTest, RunsOneFreshMachinePerActivation)
{
    ZKATaskStateMachineActivation activation(mResources, mFactory, tree("A"));
    activation.deactivate();
    activation.activate();
    activation.activate();
    EXPECT_EQ(mLog, "+A -A +A ");
    activation.deactivate();
    activation.deactivate();
    EXPECT_EQ(mLog, "+A -A +A -A ");
    EXPECT_FALSE(activation.isRunning());
}

TEST_F(ZKATaskStateMachineActivationTest, ATreeThatDoesNotLoadOrBuildLeavesItIdle)
{
    Description rootless = description();
    rootless.set("StateID", tag("Broken"));
    mResources.add(u"Trees/Broken", rootless.map());
    for (ZKUResourceName const& name :
         {ZKUResourceName(), ZKUResourceName(u"Trees/Missing"), ZKUResourceName(u"Trees/Broken")})
    {
        ZKATaskStateMachineActivation activation(mResources, mFactory, name);
        activation.activate();
        EXPECT_FALSE(activation.isRunning());
        activation.deactivate();
    }
    // Three names are tried but one report is expected: the empty name and the absent one are not
    // reported here.
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the rejected tree is reported";
}
} // namespace
