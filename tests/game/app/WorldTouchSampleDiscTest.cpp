// Touches on the sample exhibit through the program's services: an animal's touch on the world
// reaches the ground below it, and the touch mode holds on to the object TouchObject names.
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "console/OS.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The sounds asked for, the touches ended (with whether their entity was still there) and the
// input modes asked for, in order.
class WorldTouchLog : public ZKUListener
{
public:
    explicit WorldTouchLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : {ZKUMsg::PlayUISound, QXMessageTypes::TouchEnded, ZKAMsg::SetInputMode})
            bus.subscribeToMessage(type, this);
    }
    ~WorldTouchLog() override
    {
        for (unsigned int const type : {ZKUMsg::PlayUISound, QXMessageTypes::TouchEnded, ZKAMsg::SetInputMode})
            getMessageHandler().unsubscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::PlayUISound)
        {
            entries.push_back(static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
            return;
        }
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        if (message.getTypeId() == QXMessageTypes::TouchEnded)
        {
            bool const live = map.getPropertyConst<ZKEntityHandle>(kEntityHandleToken, ZKEntityHandle()).isValid();
            entries.push_back(live ? "TouchEnded live" : "TouchEnded empty");
            return;
        }
        entries.push_back("SetInputMode " + std::to_string(map.getInt(kInputModeToken, -1)));
    }

    std::vector<std::string> entries;
};

class WorldTouchSampleDiscTest : public LandedExhibitTest
{
protected:
    void touchWorld(ZKUVector3 const& position, char const* type)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPositionToken, position, kAllocBucketGeneral);
        map->setProperty(kTouchTypeIdToken, ZKIdentifier(ZKStringToken(type)), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(JVRMsg::TouchWorld, map));
    }
    void touchObject(int player, unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::TouchObject, map));
    }
    void setInputMode(int mode)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
        map->setProperty(kInputModeToken, mode, kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, map));
    }
};

TEST_F(WorldTouchSampleDiscTest, AnAnimalsTouchReachesTheGroundBelowAndTheTouchModeHoldsItsObject)
{
    IZKEntity* const ground = sampleExhibitEntity(services, "Ground");
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(animal, nullptr);
    {
        WorldTouchLog const log(services.getMessageHandler());
        ZKUVector3 const above = animal->getWorldTranslation() + ZKUVector3(1.5f, 1.0f, 0.0f);
        touchWorld(above, "TouchGround");
        EXPECT_EQ(log.entries, std::vector<std::string>{"Sample_GroundTouched"});
        // The ground learnt where it was touched, by no player.
        EXPECT_EQ(ground->getInt(kPlayerIDToken, 0), -1);
        ZKUVector3 const hit = ground->getPropertyConst<ZKUTransform>(kClickTransformToken).getTranslation();
        EXPECT_LT(hit.y, above.y);
        EXPECT_NEAR(hit.x, above.x, 1e-3f);
        // Nothing within a gravity's length below, or a touch the ground does not answer: nothing.
        touchWorld(above + ZKUVector3(0.0f, 100.0f, 0.0f), "TouchGround");
        touchWorld(above, "Stomp");
        EXPECT_EQ(log.entries.size(), 1u);
    }

    WorldTouchLog const log(services.getMessageHandler());
    IIALInputState& state = services.getInputInitializer().getInputState(0);
    state.setPointerValid(true);
    state.setButtonState(IALButton::Wii_A, true, 0);
    setInputMode(ZKIM_TOUCH);
    touchObject(0, animal->getId());
    services.getInputInitializer().update();
    // Another player's touch changes nothing for player 0.
    touchObject(1, 0xDEADu);
    services.getInputInitializer().update();
    EXPECT_EQ(log.entries, std::vector<std::string>{"SetInputMode 13"});
    // A GUID that names nothing ends the touch at the next update, with no entity.
    touchObject(0, 0xDEADu);
    services.getInputInitializer().update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SetInputMode 13", "SetInputMode 2", "TouchEnded empty"}));
    // Back in the touch mode on the animal, letting go of A ends it with the animal.
    setInputMode(ZKIM_TOUCH);
    touchObject(0, animal->getId());
    services.getInputInitializer().update();
    state.setButtonState(IALButton::Wii_A, false, 0);
    services.getInputInitializer().update();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SetInputMode 13", "SetInputMode 2", "TouchEnded empty",
                                                      "SetInputMode 13", "SetInputMode 2", "TouchEnded live"}));
}
} // namespace
