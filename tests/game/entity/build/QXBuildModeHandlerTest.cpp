// The build and delete modes, switched by their entry counters, and the mode managers.
#include "game/entity/build/BuildModeTestSupport.h"
#include "game/entity/build/QXBasicModeManager.h"
#include "game/entity/build/QXBuildModeHandler.h"
#include "game/setting/QXModeEntryCounter.h"

#include "core/message/ZKUEntityHandleMessage.h"

#include <gtest/gtest.h>

namespace
{
// Logs what the manager is asked to do.
class LoggingModeManager final : public IQXGlobalModeManager
{
public:
    // Never calls the mode it is given, so a test sees the counter's decisions alone, without any
    // activation.
    void setMode(IQXGlobalMode*) override { log.emplace_back("set"); }
    void unsetMode(IQXGlobalMode*) override { log.emplace_back("unset"); }
    std::vector<std::string> log;
};

class LoggingMode final : public IQXGlobalMode
{
public:
    explicit LoggingMode(std::vector<std::string>& log) : mLog(log) {}
    void update() override {}
    void activate() override { mLog.emplace_back("activate"); }
    void deactivate() override { mLog.emplace_back("deactivate"); }
    // The same value the "mode" step sends below, which is how the counter recognises this mode's
    // own input mode.
    int getInputMode() const override { return 7; }

private:
    std::vector<std::string>& mLog;
};
} // namespace

class QXBuildModeHandlerTest : public BuildModeTest
{
protected:
    // "Pot" carries a tag that no building point in these tests allows, so it gets into a slot by
    // being named in a preview set and not by matching.
    QXBuildModeHandlerTest()
    {
        item("Bush1", "Bush");
        item("Pot", "Preview");
    }
    void plain(unsigned int type) { mBus.dispatchMessage(ZKUMessage(type)); }
    void setInputMode(int mode)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kInputModeToken, mode, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, map));
    }

    QXBuildModeHandler mHandler{mServices, mMatcher, mReports};
};

// Entries and exits may repeat; "SetInputMode" to the mode's own input mode counts as an entry
// that the next exit absorbs.
TEST_F(QXBuildModeHandlerTest, TheCounterSetsAtTheFirstEntryAndUnsetsAtTheLastExit)
{
    // Entering and leaving use message types of their own, so these steps do not switch the modes
    // of mHandler, which shares the bus.
    registerTypes(9000, {"TestEntered", "TestExited"});
    struct Case
    {
        char const* name;
        std::vector<char const*> steps;
        std::vector<std::string> log;
    };
    // In the first case the count goes 1, 2, 1, 0, with "set" at the first 1 and "unset" at 0. In
    // the second, one "out" after "mode" still unsets. In the last, an exit at 0 unsets without
    // taking the count below 0, so the following entry brings it to 1.
    for (Case const& c : {Case{"enter enter exit exit", {"in", "in", "out", "out"}, {"set", "unset"}},
                          Case{"re-entry by input mode", {"in", "mode", "out"}, {"set", "unset"}},
                          Case{"other input mode", {"in", "other", "out"}, {"set", "unset"}},
                          Case{"exit first", {"out", "in"}, {"unset", "set"}}})
    {
        SCOPED_TRACE(c.name);
        LoggingModeManager manager;
        std::vector<std::string> modeLog;
        // Made anew for each case, so no count carries over. The manager and the log are declared
        // before it and outlive it.
        QXModeEntryCounter counter(mBus, typeId("TestEntered"), typeId("TestExited"), manager,
                                   new LoggingMode(modeLog), true);
        // Copying each step into a std::string makes the comparisons below compare text and not
        // pointers.
        for (std::string const step : c.steps)
        {
            if (step == "in" || step == "out")
            {
                plain(typeId(step == "in" ? "TestEntered" : "TestExited"));
            }
            else
            {
                setInputMode(step == "mode" ? 7 : 12);
            }
        }
        EXPECT_EQ(manager.log, c.log);
        EXPECT_EQ(counter.getInputModeReentries(), 0);
        // Only the "exit first" case ends with an entry still open.
        EXPECT_EQ(counter.getEntryCount(), c.steps.front() == std::string("out") ? 1 : 0);
    }

    std::vector<std::string> modeLog;
    LoggingMode mode(modeLog);
    QXBasicModeManager basic;
    // The basic manager keeps no count: setting activates the mode at once and unsetting
    // deactivates it.
    basic.setMode(&mode);
    basic.unsetMode(&mode);
    EXPECT_EQ(modeLog, (std::vector<std::string>{"activate", "deactivate"}));
}

// Entering shows a preview in every empty slot and lets the items hear it; leaving says so, takes
// the previews away and leaves the real items.
TEST_F(QXBuildModeHandlerTest, BuildModeShowsPreviewsUntilItIsLeft)
{
    IZKEntity& empty = slot("Fence", point("Bush", {}, {"Pot"}));
    IZKEntity& filled = slot("Lawn", point("Bush"));
    advance(600);
    send(QXMessageTypes::BuildNextItemInSlot, filled);
    // Drops what building the bush logged, so the next comparison covers entering the mode alone.
    mLog.clear();

    plain(QXMessageTypes::BuildModeEntered);
    // 12 is build mode's input mode, and -1 is sent as the previous one because no mode was
    // current.
    EXPECT_EQ(mCounter.swaps, (std::vector<std::pair<int, int>>{{12, -1}}));
    EXPECT_TRUE(mHandler.getSharedBuildHandler().isInBuildMode());
    EXPECT_EQ(itemName(empty), "Pot");
    // The placed item hears the entry before the preview is spawned, so "Pot" gets no
    // "OnEnterBuildMode".
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnEnterBuildMode Bush1", "OnSpawn Pot"}));

    plain(QXMessageTypes::BuildModeEntered);
    plain(QXMessageTypes::BuildModeExited);
    EXPECT_EQ(count(QXMessageTypes::BuildModeQuit), 0u) << "entered twice, left once";
    mLog.clear();
    plain(QXMessageTypes::BuildModeExited);
    EXPECT_EQ(count(QXMessageTypes::BuildModeQuit), 1u);
    EXPECT_FALSE(mHandler.getSharedBuildHandler().isInBuildMode());
    EXPECT_EQ(itemIn(empty), nullptr);
    EXPECT_EQ(itemName(filled), "Bush1");
    // Compares only the first three entries and leaves later ones unchecked. A shorter log would
    // be padded with empty strings and fail the comparison. The preview has to be gone before the
    // placed bush hears the exit.
    mLog.resize(3);
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnExplicitRemove Pot", "OnRemove Pot", "OnExitBuildMode Bush1"}));
    EXPECT_EQ(mCounter.swaps.size(), 1u) << "leaving swaps no input mode";
}

// Delete mode after build mode leaves build mode first; an exit with no entry unsets at once.
TEST_F(QXBuildModeHandlerTest, DeleteModeTakesOverFromBuildMode)
{
    IZKEntity& lawn = slot("Lawn", point("Bush"));
    advance(600);
    send(QXMessageTypes::BuildNextItemInSlot, lawn);
    plain(QXMessageTypes::BuildModeEntered);
    mLog.clear();

    plain(QXMessageTypes::DeleteModeEntered);
    // The second swap names 12 as the previous mode, so delete mode took over directly from build
    // mode with no step through -1.
    EXPECT_EQ(mCounter.swaps, (std::vector<std::pair<int, int>>{{12, -1}, {24, 12}}));
    EXPECT_EQ(count(QXMessageTypes::BuildModeQuit), 1u);
    EXPECT_FALSE(mHandler.getSharedBuildHandler().isInBuildMode());
    EXPECT_EQ(mLog, (std::vector<std::string>{"OnExitBuildMode Bush1", "OnEnterDeleteMode Bush1"}));

    mLog.clear();
    send(QXMessageTypes::DeleteItemInSlot, lawn);
    EXPECT_EQ(itemIn(lawn), nullptr) << "delete mode shows no preview";
    plain(QXMessageTypes::DeleteModeExited);
    EXPECT_EQ(mHandler.getCurrentMode(), nullptr);
    // Answers the BuildModeEntered above. Delete mode had already ended build mode, so no second
    // BuildModeQuit is sent.
    plain(QXMessageTypes::BuildModeExited);
    EXPECT_EQ(count(QXMessageTypes::BuildModeQuit), 1u) << "build mode is no longer current";
}

TEST_F(QXBuildModeHandlerTest, OperatorsReachChildItemsUnlessToldNotToRecurse)
{
    item("Perch", "Perch");
    // Adds the child point to the cached description itself, so the spawned tree gets a "Branch"
    // slot whose default item is "Perch".
    item("Tree", "Tree")->setProperty(BuildTestEntityMgr::childPoint(), point("Perch", {"Perch"}),
                                      kAllocBucketGeneral);
    IZKEntity& lawn = slot("Lawn", point("Tree", {"Tree"}));
    // No time is advanced after this, so the tree and the perch in its branch both have to be
    // placed within this one dispatch.
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::PlaceBuildItem, ZKEntityHandle(&lawn, &mWorld)));
    for (bool const recurse : {true, false})
    {
        mLog.clear();
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, lawn.getId(), kAllocBucketGeneral);
        map->setProperty(kPropertyKeyToken, ZKPropertyKey(ZKStringToken("OnTouchEnded")), kAllocBucketGeneral);
        // The recursing case leaves the property out instead of setting it to true, so it also
        // checks that recursion is the default.
        if (!recurse)
        {
            map->setProperty(kRecurseToSlotsToken, false, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ApplyOperatorRecursivelyToBuildItems, map));
        // The log must match in order: the item in the addressed slot runs its operator before the
        // item in its child slot.
        std::vector<std::string> expected{"OnTouchEnded Tree"};
        if (recurse)
        {
            expected.emplace_back("OnTouchEnded Perch");
        }
        EXPECT_EQ(mLog, expected);
    }
}
