/*
 * Checks how "new" marks spread through a tree of unlockable items. A node counts as new by its
 * own mark or through a new child, so marking a node lights its ancestors and clearing it may
 * darken them again. The tests drive the manager directly, through saved data and through bus
 * messages, and read the result back as a string of lit nodes and as child counts.
 */
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/ZKANewUnlockListener.h"

#include <gtest/gtest.h>

// A tree Root > Child > {Grandchild, Sibling}, plus a lone Other.
class ZKANewManagerTest : public EconomyTest
{
protected:
    ZKANewManagerTest()
    {
        // Parents come before their children, because an entry whose parent is not yet filed
        // becomes a root. The last entry has no id and adds no report to mErrors.
        mNew.addNewData(list({entry("Root"), entry("Child", nullptr, nullptr, "Root"),
                              entry("Grandchild", nullptr, nullptr, "Child"),
                              entry("Sibling", nullptr, nullptr, "Child"), entry("Other"), entry(nullptr)}));
    }
    // Which of the tree's nodes count as new, as a string of 0 and 1 from the root down.
    std::string lit() const
    {
        std::string out;
        for (char const* node : {"Root", "Child", "Grandchild", "Sibling"})
        {
            out += mNew.isNew(id(node)) ? '1' : '0';
        }
        return out;
    }
    // Counts direct children only, not all descendants. The node must exist, as the result of
    // getNode is used unchecked.
    int count(char const* node) const { return mNew.getNode(id(node))->getNewChildCount(); }
    // A null item sends a message whose map lacks the unlockable's id.
    void send(unsigned int type, char const* item)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(type, item != nullptr ? entry(item) : newMap()));
    }

    ZKANewManager mNew{mErrors};
};

TEST_F(ZKANewManagerTest, MarkingClimbsToTheRootAndClearingTakesItBack)
{
    mNew.enableNew(id("Grandchild"));
    EXPECT_EQ(lit(), "1110");
    EXPECT_EQ(count("Child"), 1);
    EXPECT_EQ(count("Root"), 1);
    mNew.enableNew(id("Grandchild"));
    EXPECT_EQ(count("Child"), 1) << "a second mark changes nothing";
    mNew.enableNew(id("Sibling"));
    EXPECT_EQ(count("Child"), 2);
    // Root stays at 1: its only child was already new before Sibling was marked.
    EXPECT_EQ(count("Root"), 1);
    // Child has no mark of its own at this point, so clearing it changes nothing while its
    // children are new.
    mNew.disableNew(id("Child"));
    EXPECT_EQ(lit(), "1111") << "new through its children";
    mNew.disableNew(id("Sibling"));
    EXPECT_EQ(lit(), "1110");
    mNew.enableNew(id("Child"));
    // Child was marked itself just before, so it and Root stay lit when the last new child goes
    // dark.
    mNew.disableNew(id("Grandchild"));
    EXPECT_EQ(lit(), "1100") << "locally new";
    mNew.disableNew(id("Child"));
    EXPECT_EQ(lit(), "0000");
    EXPECT_FALSE(mNew.isNew(id("Nothing")));
}

TEST_F(ZKANewManagerTest, SavesLocalMarksAndRebuildsTheCountsFromVersion11)
{
    mNew.enableNew(id("Grandchild"));
    mNew.enableNew(id("Other"));
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mNew.saveToPropertyMap(*save);
    std::vector<std::string> ids = savedIDs(*save, kNewListToken);
    // The test does not depend on the order in which the marks are saved. Root and Child are
    // absent from the list because they are new only through Grandchild.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"Grandchild", "Other"}));

    // A save of version 10 is not read, yet loading it still drops the current marks.
    mNew.loadFromPropertyMap(*save, 10);
    EXPECT_EQ(lit(), "0000");
    EXPECT_FALSE(mNew.isNew(id("Other")));
    // The unknown id is passed over silently, while the number behind "#" is reported. Sibling
    // alone is restored, and the counts above it are rebuilt from that mark.
    mNew.loadFromPropertyMap(*saved(kNewListToken, {"Sibling", "Nothing", "#"}), 11);
    EXPECT_EQ(lit(), "1101");
    EXPECT_EQ(count("Root"), 1);
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"A saved new item that is no identifier is skipped."}));
}

TEST_F(ZKANewManagerTest, UnlockEventsMarkAndUsedItemsClear)
{
    ZKANewUnlockListener const listener(mNew, mBus);
    // Without an id there is nothing to mark, and the event is ignored.
    send(ZKAMsg::UnlockEvent, nullptr);
    EXPECT_EQ(lit(), "0000");
    send(ZKAMsg::UnlockEvent, "Grandchild");
    EXPECT_EQ(lit(), "1110");
    send(ZKAMsg::NewItemUsed, "Grandchild");
    EXPECT_EQ(lit(), "0000");
}

TEST_F(ZKANewManagerTest, AReplacedNodeHandsItsChildrenToItsSuccessor)
{
    mNew.enableNew(id("Grandchild"));
    // Files Child a second time while Grandchild below it is marked.
    mNew.addNewData(list({entry("Child", nullptr, nullptr, "Root")}));
    EXPECT_EQ(lit(), "1110") << "the children's marks carry over";
    EXPECT_EQ(mNew.getNode(id("Grandchild"))->getParent(), mNew.getNode(id("Child")));
    // Going dark up to Root shows that the replacement took over the count along with the
    // children.
    mNew.disableNew(id("Grandchild"));
    EXPECT_EQ(lit(), "0000");

    // Grandchild hangs below Child, so making it Child's parent would close a loop; Child becomes
    // a root instead.
    mNew.addNewData(
        list({entry("Child", nullptr, nullptr, "Grandchild"), entry("Late", nullptr, nullptr, "Later")}));
    EXPECT_EQ(mNew.getNode(id("Child"))->getParent(), nullptr) << "no loop";
    EXPECT_EQ(mNew.getNode(id("Late"))->getParent(), nullptr) << "a parent not yet filed makes a root";
    mNew.enableNew(id("Grandchild"));
    // Root stays dark now, as Child is no longer attached to it.
    EXPECT_EQ(lit(), "0110");
}
