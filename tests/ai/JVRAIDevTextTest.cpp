/*
 * Checks the developer text drawn over an animal's head and the conditions under which it is left
 * out. The fixture gives one animal known needs, trust, energy and behaviour, and builds the text
 * on its variable table and on a screen whose answer the test sets. Each print() plays one frame:
 * a message carrying the text object goes over the bus between begin() and end(), and the
 * recording device turns what is drawn into strings.
 */
#include "AITestSupport.h"
#include "ai/JVRAIDevText.h"
#include "core/math/ZKUVector2.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "render/FakeRALDevice.h"
#include "render/RecordingDevText.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMessageTypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DevTextTestScreen : public ZKWorldToScreenCalculator
{
public:
    void getUniScreenPosFromWorldPos(ZKUVector3 const&, ZKUVector2& screen) const override { screen = head; }
    // A fraction of the screen on each axis; 0.5, 0.5 in the 640 by 480 viewport is pixel 320,
    // 240.
    ZKUVector2 head{0.5f, 0.5f};
};

class JVRAIDevTextTest : public AITest
{
protected:
    JVRAIDevTextTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        Map const own = newMap();
        own->setProperty(kHungerNeedToken, 0.75f, kAllocBucketGeneral);
        own->setProperty(kPlayNeedToken, 0.3f, kAllocBucketGeneral);
        own->setProperty(kRestNeedToken, 0.125f, kAllocBucketGeneral);
        own->setProperty(kTrustToken, 0.5f, kAllocBucketGeneral);
        own->setProperty(kEnergyToken, 0.9f, kAllocBucketGeneral);
        own->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::eEat, kAllocBucketGeneral);
        IZKEntity& entity = animal(71, "Tapir", newMap(), new AITestBehaviorComponent, own);
        mDevText = std::make_unique<JVRAIDevText>(mBus, ZKEntityHandle(&entity, &mManager), tableOf(entity), nullptr,
                                                  mScreen);
        mDevice.setViewport(RALViewport{0, 0, 640, 480});
    }

    // What one frame of developer text holds.
    std::vector<std::string> print()
    {
        std::vector<std::string> log;
        mDevice.devText = new RecordingDevText(log);
        ZKRDevText text(mBus, mDevice);
        text.init("Arial", 20, 0);
        // Drops anything recorded during init(), so that the result holds the frame alone.
        log.clear();
        text.begin();
        mBus.dispatchMessage(ZKRDevTextMessage(text));
        text.end();
        return log;
    }

    DevTextTestScreen mScreen;
    FakeRALDevice mDevice;
    // Declared after mScreen, which it is given, so it is destroyed before it.
    std::unique_ptr<JVRAIDevText> mDevText;
};

TEST_F(JVRAIDevTextTest, ThreeLinesSitOverTheHeadWhileItIsOnTheScreen)
{
    // The head is at height 240 and the text size is 20, so three lines start 60 higher, at 180,
    // and end at the head. The rest need of 0.125 is printed as 0.12.
    EXPECT_EQ(print(), (std::vector<std::string>{"red 320,180 Tapir - eEat", "red 320,200 Hunger 0.75 Play 0.30 Rest 0.12",
                                                 "red 320,220 Trust 0.50 Energy 0.90"}));
    // Each point lies just past one edge with the other coordinate in the middle, so the four
    // limits are tested one by one. The text is dropped, not moved to the edge.
    for (ZKUVector2 const head : {ZKUVector2(-0.1f, 0.5f), ZKUVector2(1.1f, 0.5f), ZKUVector2(0.5f, -0.1f),
                                  ZKUVector2(0.5f, 1.1f)})
    {
        mScreen.head = head;
        EXPECT_TRUE(print().empty()) << head.x << " " << head.y;
    }
}
} // namespace
