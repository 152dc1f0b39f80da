/*
 * Builds light interpolators from property maps through their factory and listens on the bus for
 * what they send. LightRig stands at the receiving end and notes the light's name, the period and
 * the address of the map in each message. Comparing those addresses shows whether a message was
 * prepared once and sent again. The message types must be registered before the rig subscribes,
 * which the fixture ensures by the order of its members.
 */
#include "entity/render/ZKLightInterpolator.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageManager.h"
#include "entity/render/ZKLightInterpolatorFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRMsg.h"
#include "render/model/ZKRPropKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct Heard
{
    std::string light;
    float period;
    // Only an address to compare; the map belongs to the sender and is not kept alive from here.
    IZKPropertyMap const* map;
};

// Hears what the light rig would.
class LightRig : public ZKUListener
{
public:
    explicit LightRig(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKRMsg::InteroplateLight, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast relies on the rig having subscribed to this one type, whose messages carry a
        // property map.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        heard.push_back({map.getPropertyConst<ZKStringToken>(kLightNameToken).getStr().c_str(),
                         map.getPropertyConst<float>(kInterpolationPeriodToken), &map});
    }
    std::vector<Heard> heard;
};

class ZKLightInterpolatorTest : public MessageTest
{
protected:
    // Before the rig subscribes to the rendering library's type.
    static bool registerRenderTypes()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        return true;
    }
    // The factory returns a raw pointer, which the caller takes over here.
    std::unique_ptr<ZKLightInterpolator> fromDescription(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        return std::unique_ptr<ZKLightInterpolator>(ZKLightInterpolatorFactory().create(mBus, map));
    }

    // Exists for its side effect. Members are initialised in the order they are declared, so
    // moving this below mRig would make the rig subscribe to a type not yet registered.
    bool mRegistered = registerRenderTypes();
    ZKUMessageManager mBus;
    LightRig mRig{mBus};
};

TEST_F(ZKLightInterpolatorTest, EachWaySendsItsPreparedMessageNamingTheLightItBlendsTowards)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kStartLightNameToken, ZKStringToken("Day"), kAllocBucketGeneral);
    map->setProperty(kEndLightNameToken, ZKStringToken("Storm"), kAllocBucketGeneral);
    map->setProperty(kInterpolationPeriodToken, 2.5f, kAllocBucketGeneral);
    std::unique_ptr<ZKLightInterpolator> const interpolator = fromDescription(map);

    // Sent twice the same way to see the reuse, then once the other way to see that it has a map
    // of its own.
    interpolator->interpolateStartToEnd();
    interpolator->interpolateStartToEnd();
    interpolator->interpolateEndToStart();

    ASSERT_EQ(mRig.heard.size(), 3u);
    // Going from start to end names the end light, since that is the one to blend towards.
    EXPECT_EQ(mRig.heard[0].light, "Storm");
    EXPECT_EQ(mRig.heard[0].period, 2.5f);
    EXPECT_EQ(mRig.heard[1].light, "Storm");
    EXPECT_EQ(mRig.heard[1].map, mRig.heard[0].map) << "the prepared map is sent again, not rebuilt";
    EXPECT_EQ(mRig.heard[2].light, "Day");
    EXPECT_EQ(mRig.heard[2].period, 2.5f);
    EXPECT_NE(mRig.heard[2].map, mRig.heard[0].map);
}

TEST_F(ZKLightInterpolatorTest, AnEmptyDescriptionSendsEmptyNamesOverNoTime)
{
    // Nothing is set in the map, so names and period fall back to their defaults and both messages
    // are still sent.
    std::unique_ptr<ZKLightInterpolator> const interpolator = fromDescription(newMap());

    interpolator->interpolateStartToEnd();
    interpolator->interpolateEndToStart();

    ASSERT_EQ(mRig.heard.size(), 2u);
    for (Heard const& heard : mRig.heard)
    {
        EXPECT_EQ(heard.light, "");
        EXPECT_EQ(heard.period, 0.0f);
    }
}

TEST_F(ZKLightInterpolatorTest, BuildingAgainOverwritesThePeriodInPlace)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    ZKLightInterpolator::buildMessageData(map, ZKStringToken("Dusk"), 1.0f);
    // Holds the address of the stored value: the second build must write into the same place, and
    // a property that was removed and added anew could move.
    float const* const period = &map->getPropertyConst<float>(kInterpolationPeriodToken);

    ZKLightInterpolator::buildMessageData(map, ZKStringToken("Night"), 4.0f);

    EXPECT_EQ(&map->getPropertyConst<float>(kInterpolationPeriodToken), period);
    EXPECT_EQ(*period, 4.0f);
    EXPECT_STREQ(map->getPropertyConst<ZKStringToken>(kLightNameToken).getStr().c_str(), "Night");
}
} // namespace
