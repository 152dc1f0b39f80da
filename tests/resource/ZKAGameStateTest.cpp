/*
 * Drives ZKAGameState through bus messages and checks both the state it reaches and the story IDs
 * it announces. A scripted serializer decides whether preparing save data succeeds, and a listener
 * collects the ID carried by each GoToStoryState message. A successful preparation announces the
 * story at once, while a failed one holds it back until EnterZoo arrives.
 */
#include "resource/ZKAGameState.h"
#include "ResourceMessageTest.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAGameDataSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ScriptedSerializer : public IZKAGameDataSerializer
{
public:
    unsigned int getNumberOfSaveSlots() const override { return 0; }
    bool prepareSaveData() override
    {
        // Counted before the answer is given, so a refused attempt shows up as well.
        ++calls;
        return succeeds;
    }
    void registerSaveFile(ZKUnicodeString const&, unsigned long) override {}
    bool saveData(ZKUnicodeString const&, IZKASaveGameData&) override { return false; }
    bool loadData(ZKUnicodeString const&, IZKASaveGameData&) override { return false; }

    bool succeeds = true;
    int calls = 0;
};

class ZKAGameStateTest : public ResourceMessageTest
{
protected:
    ZKAGameStateTest()
    {
        mStoryListener.subscribe(ZKAMsg::GoToStoryState);
        mStoryListener.onMessage = [this](ZKUMessage const& message)
        {
            // The cast relies on GoToStoryState carrying a property map. The ID is copied into a
            // std::string, so it outlives the message.
            ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal();
            mStoryIDs.emplace_back(map->getStringToken(kStoryIDToken).getStr().c_str());
        };
    }

    void send(unsigned int type, char const* storyID = "")
    {
        mBus.dispatchMessage(ZKUStringTokenMessage(type, ZKStringToken(storyID)));
        mBus.update();
    }

    ScriptedSerializer mSerializer;
    // Must stay below mSerializer, which its initializer uses, because members are built in
    // declaration order.
    ZKAGameState mState{mBus, mSerializer};
    LoggingListener mStoryListener{"story", 0, mBus, mLog};
    std::vector<std::string> mStoryIDs;
};

TEST_F(ZKAGameStateTest, StartsInitialWithNoStory)
{
    EXPECT_EQ(mState.getState(), ZKAGameState::kInitial);
    EXPECT_TRUE(mState.getStoryID().empty());
}

TEST_F(ZKAGameStateTest, SavedDataLetsTheStoryMoveOnAtOnce)
{
    send(ZKAMsg::PrepareSaveData, "MainMenu");

    EXPECT_EQ(mSerializer.calls, 1);
    EXPECT_EQ(mState.getState(), ZKAGameState::kStoryStateAdvanced);
    EXPECT_EQ(mStoryIDs, std::vector<std::string>{"MainMenu"});
}

TEST_F(ZKAGameStateTest, UnfinishedSaveWaitsForEnterZoo)
{
    mSerializer.succeeds = false;
    send(ZKAMsg::PrepareSaveData, "Hub");
    EXPECT_EQ(mState.getState(), ZKAGameState::kPreparingSaveData);
    EXPECT_TRUE(mStoryIDs.empty());

    send(ZKAMsg::PrepareSaveData, "Exhibit");
    EXPECT_EQ(mSerializer.calls, 1) << "a second request while preparing only changes the story";

    // EnterZoo releases the held story under the latest requested ID, so Exhibit is announced and
    // Hub never is.
    send(ZKAMsg::EnterZoo);
    EXPECT_EQ(mStoryIDs, std::vector<std::string>{"Exhibit"});
}

TEST_F(ZKAGameStateTest, EnterZooAdvancesOnlyOnChange)
{
    send(ZKAMsg::EnterZoo);
    send(ZKAMsg::EnterZoo);

    // Two requests leave one entry: the first moves the state on, the second finds nothing to
    // change.
    EXPECT_EQ(mStoryIDs, std::vector<std::string>{""});
    EXPECT_EQ(mSerializer.calls, 0);
}
} // namespace
