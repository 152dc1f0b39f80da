/*
 * Checks the plain selection store and the two-list one through a selection that writes what
 * happens to it into a log owned by the fixture. A test adds selections, acts on the store and
 * compares the whole log, so both the events and their order are pinned. Entries pile up until the
 * log is cleared or drawn empties it, so each exact comparison depends on what was emptied before.
 */
#include "entity/selection/ZKEntitySelectionGraphics.h"

#include "entity/selection/SelectionFakes.h"
#include "entity/selection/ZKEntityMultiSelectionGraphics.h"
#include "entity/selection/ZKEntitySelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Logs its renders (with the frame id), pauses and its end.
class RecordingSelection : public ZKEntitySelection
{
public:
    RecordingSelection(unsigned int guid, char const* name, Log& log)
        : ZKEntitySelection(guid), mName(name), mLog(log)
    {
    }
    ~RecordingSelection() override { mLog.push_back("delete " + mName); }
    void render(int frameId, IRALDevice&, ZKRCamera&) override
    {
        mLog.push_back(mName + " " + std::to_string(frameId));
    }
    void pause() override { mLog.push_back("pause " + mName); }
    void unPause() override { mLog.push_back("unpause " + mName); }

private:
    std::string mName;
    // Held by reference, and deletion is logged too, so the log has to outlive the store that owns
    // the selection. The stores are locals of the tests and the log is a fixture member, so it
    // does.
    Log& mLog;
};

class SelectionStoreTest : public EntityTest
{
protected:
    RecordingSelection* make(unsigned int guid, char const* name)
    {
        // Handed over as a raw pointer; the store it is added to becomes the owner and deletes it.
        return new RecordingSelection(guid, name, log);
    }
    // Renders the store and answers what was drawn, the log emptied.
    template <class Store> Log drawn(Store& store)
    {
        log.clear();
        store.render(mDevice, mCamera);
        return std::exchange(log, {});
    }

    Log log;
    // The stores are built on this variable and read it anew at each render, so a test changes the
    // frame id by assigning here.
    int frame = 7;
    FakeRALDevice mDevice;
    ZKRPerspectiveCamera mCamera;
};

// Requests for one entity: each new one counts 1 and the older ones one more each, so an
// unforced clear removes the latest first; a forced clear removes every selection of the entity.
TEST_F(SelectionStoreTest, AnUnforcedClearUndoesTheLatestRequestFirstAndAForcedOneAll)
{
    ZKEntitySelectionGraphics store(frame);
    store.addSelection(make(1, "first"));
    // Raises first to 2 before second joins with 1. The unforced clear below takes 1 from both:
    // second reaches 0 and is deleted, first stays with 1 until the next clear.
    store.addToSelectionCount(1);
    store.addSelection(make(1, "second"));
    store.addSelection(make(2, "other"));
    // A null selection is ignored: the render below shows three entries.
    store.addSelection(nullptr);
    EXPECT_EQ(drawn(store), (Log{"first 7", "second 7", "other 7"}));

    EXPECT_TRUE(store.unselectEntity(1, false));
    EXPECT_EQ(log, Log{"delete second"});
    frame = 8;
    EXPECT_EQ(drawn(store), (Log{"first 8", "other 8"})) << "the frame id is read at every render";
    EXPECT_TRUE(store.unselectEntity(1, false));
    EXPECT_EQ(drawn(store), Log{"other 8"});
    EXPECT_FALSE(store.unselectEntity(1, false)) << "nothing left of the entity";

    store.addToSelectionCount(2);
    store.addSelection(make(2, "again"));
    // Leaves other at 3 and again at 2, so removing both in one call shows that force ignores the
    // counts.
    store.addToSelectionCount(2);
    log.clear();
    EXPECT_TRUE(store.unselectEntity(2, true));
    EXPECT_EQ(log, (Log{"delete other", "delete again"}));
    EXPECT_EQ(store.getNumGraphics(), 0u);

    store.addSelection(make(3, "paused"));
    log.clear();
    store.pauseSelections();
    store.unpauseSelections();
    EXPECT_EQ(log, (Log{"pause paused", "unpause paused"}));
}

// The selected list is drawn, counted and cleared before the unselected one.
TEST_F(SelectionStoreTest, TheMultiStoreServesItsSelectedListFirst)
{
    {
        // Lives in an inner block so that its destructor runs before the last check of the log.
        ZKEntityMultiSelectionGraphics store(frame);
        store.addSelection(make(1, "unselected"), false);
        store.addSelection(make(1, "selected"), true);
        store.addSelection(make(2, "other"), false);
        EXPECT_EQ(store.getNumSelectedGraphics(), 1u);
        EXPECT_EQ(drawn(store), (Log{"selected 7", "unselected 7", "other 7"}));

        store.addToSelectionCount(1);
        EXPECT_TRUE(store.unselectEntity(1, false));
        EXPECT_TRUE(log.empty()) << "only the selected one counted the request: 2 -> 1";
        EXPECT_TRUE(store.unselectEntity(1, false));
        EXPECT_EQ(log, Log{"delete selected"});
        EXPECT_TRUE(store.unselectEntity(1, false)) << "the second clear reaches the unselected one";
        EXPECT_EQ(log, (Log{"delete selected", "delete unselected"}));

        store.addSelection(make(2, "chosen"), true);
        log.clear();
        store.pauseUnselected();
        EXPECT_EQ(log, Log{"pause other"});
        log.clear();
    }
    EXPECT_EQ(log, (Log{"delete chosen", "delete other"})) << "the store deletes what it owns";
}
} // namespace
