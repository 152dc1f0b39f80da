// Remote buttons mapped to messages read from XML.
#include "core/message/MessageTestSupport.h"

#include "core/message/BusTestSupport.h"
#include "core/message/ZKUKeyToMessageMap.h"
#include "core/message/ZKUKeyToMessageMapXMLLoader.h"
#include "core/message/ZKUMessageManager.h"
#include "support/NullResourceManager.h"

namespace
{
constexpr unsigned int kWiiA = 277;
constexpr unsigned int kWiiB = 278;

// "Ping" is 7 and "Pong" 8; the listener logs both.
class KeyToMessageMapTest : public MessageTest
{
protected:
    KeyToMessageMapTest()
    {
        registerTypes(7, {"Ping", "Pong"});
        // The prototypes go into the fixture's own factory, the one given to mLoader, and not into
        // the shared one.
        mFactory.registerMessagePrototype(7, new ZKUMessage(7));
        mFactory.registerMessagePrototype(8, new ZKUMessage(8));
        // Only addresses are kept, to tell whether two presses sent the same object.
        mListener.onMessage = [this](ZKUMessage const& message) { mSeen.push_back(&message); };
        mListener.subscribe(7);
        mListener.subscribe(8);
    }
    ~KeyToMessageMapTest() override
    {
        mListener.unsubscribe(7);
        mListener.unsubscribe(8);
    }
    void fill(char const* text) { mLoader.fillKeyMap(mMap, element(text)); }
    // Clears the log first, so the result holds this press alone. Entries read ":8" because the
    // listener's name is empty.
    BusLog press(unsigned int button)
    {
        mLog.clear();
        mMap.sendMessagesForButton(mBus, button);
        return mLog;
    }

    ZKUMessageManager mBus;
    ZKUMessageFactory mFactory;
    NullResourceManager mResources;
    // Built from the two members above, which must therefore be declared first.
    ZKUKeyToMessageMapXMLLoader mLoader{mResources, mFactory};
    ZKUKeyToMessageMap mMap;
    BusLog mLog;
    std::vector<ZKUMessage const*> mSeen;
    LoggingListener mListener{"", 0, mBus, mLog};
};

TEST_F(KeyToMessageMapTest, AMappingWithOneButtonSendsItsMessagesInOrderEveryTime)
{
    fill("<Keys><Map key=\"Wii_A\"><M type=\"Pong\"/><M type=\"Ping\"/></Map></Keys>");
    EXPECT_EQ(press(kWiiA), BusLog({":8", ":7"}));
    // The second press gives the same log because sending does not use up the mapped messages.
    EXPECT_EQ(press(kWiiA), BusLog({":8", ":7"}));
    EXPECT_TRUE(press(kWiiB).empty());
}

TEST_F(KeyToMessageMapTest, KeyAndButtonShareOneMessage)
{
    fill("<Keys><Map key=\"Wii_A\" button=\"Wii_B\"><M type=\"Ping\"/></Map></Keys>");
    press(kWiiA);
    press(kWiiB);
    ASSERT_EQ(mSeen.size(), 2u);
    // One address for both presses means that the two buttons refer to one message, not to a clone
    // each.
    EXPECT_EQ(mSeen[0], mSeen[1]);
}

TEST_F(KeyToMessageMapTest, LaterMappingsOfAButtonFollowEarlierOnes)
{
    // One mapping names the button by key and the other by button, yet both add to the same list.
    fill("<Keys><Map key=\"Wii_A\"><M type=\"Pong\"/></Map><Map button=\"Wii_A\"><M "
         "type=\"Ping\"/></Map></Keys>");
    EXPECT_EQ(press(kWiiA), BusLog({":8", ":7"}));
}

TEST_F(KeyToMessageMapTest, MappingsWithoutButtonsAndUnknownMessagesContributeNothing)
{
    fill("<Keys><Map><M type=\"Ping\"/></Map><Map key=\"\" button=\"\"><M type=\"Ping\"/></Map>"
         "<Map key=\"Wii_A\"><M type=\"Nothing\"/></Map></Keys>");
    // The loop includes kNoButton itself, so a mapping filed under that value would be noticed.
    for (unsigned int button = 0; button <= ZKUKeyToMessageMapXMLLoader::kNoButton; ++button)
    {
        EXPECT_TRUE(press(button).empty()) << button;
    }
}

TEST_F(KeyToMessageMapTest, UnknownButtonNamesTakeTheConvertersFallBack)
{
    fill("<Keys><Map key=\"Q\"><M type=\"Ping\"/></Map></Keys>");
    // A name the converter does not know maps to its character code, here 81 for Q.
    EXPECT_EQ(press('Q'), BusLog({":7"}));
}

TEST_F(KeyToMessageMapTest, AFileThatCannotBeLoadedLeavesTheMapUnchanged)
{
    mLoader.fillKeyMap(mMap, ZKUResourceName(u"missing"));
    EXPECT_TRUE(press(kWiiA).empty());
}
} // namespace
