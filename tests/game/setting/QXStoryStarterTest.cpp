/*
 * Checks that the story starter sends its requests through one property map that it keeps and
 * changes. A listener on the bus notes the address and three keys of the map in each StartStory
 * message while the message is being handled, because a later request alters the same map. The
 * test makes three different requests, then compares the noted texts and addresses.
 */
#include "game/setting/QXStoryStarter.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKStringToken.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keeps, per StartStory, the map sent and its keys as they stood.
class QXStoryStarterTestStories : public ZKUListener
{
public:
    explicit QXStoryStarterTestStories(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::StartStory, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // Just the address is kept, without a reference to the map. It serves for comparison and
        // is not followed.
        maps.push_back(map.get());
        // The texts are copied at once. Reading them after the last request would give the values
        // of that request three times.
        seen.push_back(map->getStringToken(kStoryIDToken, ZKStringToken()).getStr().c_str() + std::string("|") +
                       map->getStringToken(kNextStoryIDToken, ZKStringToken()).getStr().c_str() + "|" +
                       map->getStringToken(kInstanceNameToken, ZKStringToken()).getStr().c_str());
    }

    std::vector<IZKPropertyMap const*> maps;
    std::vector<std::string> seen;
};

class QXStoryStarterTest : public GameAppBusTest
{
};

TEST_F(QXStoryStarterTest, RequestsShareOneMapAndKeepEarlierKeys)
{
    QXStoryStarterTestStories stories(mBus);
    QXStoryStarter starter(mBus);
    starter.transitionToExhibit(ZKStringToken("PandaExhibit"));
    starter.transitionToViewingPen(ZKStringToken("PenIntro"));
    starter.startStory(ZKStringToken("Tutorial"));

    // The last request names nothing but its story, so "PenIntro" and "UI_Animal_Viewing_Pen" are
    // left over from the second one. The second replaced all three values that it shares with the
    // first or wrote them again.
    EXPECT_EQ(stories.seen, (std::vector<std::string>{
                                "TransitionToEnclosureExhibitView|Exhibit|PandaExhibit",
                                "TransitionToEnclosureExhibitView|PenIntro|UI_Animal_Viewing_Pen",
                                "Tutorial|PenIntro|UI_Animal_Viewing_Pen",
                            }));
    ASSERT_EQ(stories.maps.size(), 3u);
    EXPECT_EQ(stories.maps[0], starter.getStoryMap());
    EXPECT_EQ(stories.maps[2], starter.getStoryMap());
}
