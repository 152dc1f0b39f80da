/*
 * Checks that a saving notice sent over the bus becomes a layout command only while the layout is
 * open. The updater is built on the bus and a stub layout, whose flag the test flips by hand and
 * whose two lists keep the state and text of each command received.
 */
#include "game/setting/QXSavingGameMessageUpdater.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/value/IZKPropertyVector.h"

#include <gtest/gtest.h>

#include <vector>

// An open or closed layout that logs the notice states it was sent.
class QXSavingGameMessageUpdaterTestLayout : public QXSavingGameMessageUpdater::Layout
{
public:
    bool isOpen() const override { return open; }
    void sendCommand(char const* name, ZKURefCountedPtr<IZKPropertyVector> const* arguments) override
    {
        EXPECT_STREQ(name, "showSavingMessage");
        // A failed ASSERT returns from this method, so a missing or short argument list is never
        // indexed.
        ASSERT_NE(arguments, nullptr);
        ASSERT_EQ((*arguments)->size(), 2u);
        // Argument 0 is the shown state and argument 1 the text; both are stored per command, so
        // equal indexes in the two lists belong together.
        shown.push_back((*arguments)->at(0)->get<bool>());
        texts.push_back((*arguments)->at(1)->get<ZKUnicodeString>());
    }

    bool open = false;
    std::vector<bool> shown;
    std::vector<ZKUnicodeString> texts;
};

class QXSavingGameMessageUpdaterTest : public GameAppBusTest
{
};

TEST_F(QXSavingGameMessageUpdaterTest, NoticeIsDroppedWhileClosedAndCarriesTheSameText)
{
    // Made before the updater that refers to it, so it outlives the updater.
    QXSavingGameMessageUpdaterTestLayout layout;
    QXSavingGameMessageUpdater updater(mBus, layout);
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, true));
    EXPECT_TRUE(layout.shown.empty());

    layout.open = true;
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, true));
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, false));
    // Two entries, not three: the notice sent while the layout was closed is lost, not kept for
    // when it opens.
    EXPECT_EQ(layout.shown, (std::vector<bool>{true, false}));
    ASSERT_EQ(layout.texts.size(), 2u);
    // The text arrives as the bare identifier in braces, not yet looked up, and the hiding command
    // carries it too.
    EXPECT_TRUE(layout.texts[0] == ZKUnicodeString(u"{id:PLWII_CREATINGDATA}"));
    EXPECT_TRUE(layout.texts[1] == layout.texts[0]);
}
