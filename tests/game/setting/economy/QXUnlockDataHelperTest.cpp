// What the screens show of locked things: lock, price, the opening task's title and the new mark.
#include "game/setting/economy/QXUnlockDataHelper.h"

#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"

#include <gtest/gtest.h>

namespace
{
// Gives the helper filled unlock and new-mark managers and one task, so a test only changes what
// its case needs. The helper keeps no rows of its own here: what it shows comes from these three
// sources.
class QXUnlockDataHelperTest : public EconomyTest
{
protected:
    QXUnlockDataHelperTest()
    {
        // Objects has no task and starts unlocked; Bench sits under it and waits for Hearts; Kiosk
        // waits for Hearts but also has a price; Gate names a task that the source below lacks;
        // Fence is a second thing behind Hearts, free for a test to unlock.
        ZKURefCountedPtr<IZKPropertyVector> const data =
            list({entry("Objects"), entry("Bench", "Hearts", nullptr, "Objects"), entry("Kiosk", "Hearts", "Price"),
                  entry("Gate", "Unknown"), entry("Fence", "Hearts")});
        mUnlocks.addUnlockableData(data);
        mNew.addNewData(data);
        // Hearts is the only task added, so Gate's task can't be found and gives no title.
        mTasks.add("Hearts").ui.titleLocID = ZKStringToken("HeartsTitle");
    }
    // Cuts each wide character to one byte, which is right only for the plain ASCII texts compared
    // here.
    static std::string text(ZKUnicodeString const& wide)
    {
        std::string out;
        for (unsigned long i = 0; i < wide.length(); ++i)
        {
            out += static_cast<char>(wide.c_str()[i]);
        }
        return out;
    }
    QXUnlockDataHelper::IDs ids(std::initializer_list<char const*> names)
    {
        QXUnlockDataHelper::IDs out;
        for (char const* name : names)
        {
            out.push_back(id(name));
        }
        return out;
    }

    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    ZKANewManager mNew{mErrors};
    FakeTaskSource mTasks;
    // Declared after the three sources it is built from, since members are constructed in this
    // order.
    QXUnlockDataHelper mHelper{mUnlocks, mNew, mTasks};
};
} // namespace

TEST_F(QXUnlockDataHelperTest, PricedThingsShowTheirCostAndFreeOnesTheirTaskAndMark)
{
    mNew.enableNew(id("Bench"));
    // Bench has no price, so its task's title replaces the text. Kiosk waits for the same task,
    // but its cost of 7 is shown instead and the text stays. Gate has neither a price nor a known
    // task.
    struct Case
    {
        char const* id;
        bool locked;
        unsigned int cost;
        bool isNew;
        char const* requirement;
    } const cases[] = {
        {"Bench", true, 0, true, "{id:HeartsTitle}"},
        {"Kiosk", true, 7, false, "kept"},
        {"Gate", true, 0, false, "kept"},
        {"Objects", false, 0, true, "kept"}, // new through its new child; no task opens it
    };
    for (Case const& c : cases)
    {
        QXUnlockDisplayData data;
        // The text and the mark start with values the helper would not choose by itself: "kept"
        // shows that the text was left alone, and the true mark must be written back to false for
        // Kiosk and Gate.
        data.requirementText.set(u"kept");
        data.isNew = true;
        mHelper.getUnlockData(id(c.id), data);
        EXPECT_EQ(data.locked, c.locked) << c.id;
        EXPECT_EQ(data.cost, c.cost) << c.id;
        EXPECT_EQ(data.isNew, c.isNew) << c.id;
        EXPECT_EQ(text(data.requirementText), c.requirement) << c.id;
    }
}

TEST_F(QXUnlockDataHelperTest, AListIsLockedWhileEveryEntryIsAndNamesTheLastLockedTask)
{
    // Fence is the one unlocked entry, and it alone makes the second list count as open.
    mUnlocks.unlock(id("Fence"));
    // Bench after Gate gives its title, but Gate after Bench leaves the text, because the last
    // locked entry decides and Gate has no title to give. A priced Kiosk in the list also keeps
    // the text, even with Bench behind it. An empty list is not locked.
    struct Case
    {
        std::initializer_list<char const*> list;
        bool locked;
        char const* text;
    } const cases[] = {
        {{}, false, "kept"},
        {{"Bench", "Fence"}, false, "kept"},
        {{"Gate", "Bench"}, true, "{id:HeartsTitle}"},
        {{"Bench", "Gate"}, true, "kept"},
        {{"Kiosk", "Bench"}, true, "kept"},
    };
    for (Case const& c : cases)
    {
        ZKUnicodeString out;
        out.set(u"kept");
        EXPECT_EQ(mHelper.isLockedViaList(ids(c.list), &out), c.locked) << c.list.size();
        EXPECT_EQ(text(out), c.text) << c.list.size();
        // The text is optional: with null the answer must be the same.
        EXPECT_EQ(mHelper.isLockedViaList(ids(c.list), nullptr), c.locked);
    }
}
