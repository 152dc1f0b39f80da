// The sample animal's perception hears the game's messages through the program's own services on
// the baked sample disc: bumps into its food bowl as the physics bridge reports them, the bowl held
// over it by the pointer, and the exhibit's start.
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/setting/QXSetting.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The attention events raised for the animal, in order.
class PerceptionSampleDiscEvents final : public ZKUListener
{
public:
    PerceptionSampleDiscEvents(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        bus.subscribeToTargetedMessage(animal, ZKAMsg::AttentionEventGenerated, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            events.push_back(map->getVal()->getInt(kAttentionEventTypeToken, -1));
        }
    }

    std::vector<int> events;
};
} // namespace

TEST(PerceptionEventsSampleDiscTest, TheAnimalHearsBumpsAndFoodHeldOverItThroughTheGamesServices)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    IZKEntityMgr& entities = *view.getSetting()->getEntityManager();
    ZKEntityHandle const animal = entities.getEntity(ZKStringToken("Animal"));
    ZKEntityHandle const bowl = entities.getEntity(ZKStringToken("FoodBowl"));
    ASSERT_TRUE(animal.isValid() && bowl.isValid());
    IZKUMessageHandler& bus = services.getMessageHandler();
    PerceptionSampleDiscEvents heard(bus, animal.getGUID());
    QXTimeHandler& time = services.getGameTime();
    auto const frames = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            OSStandInPump();
            time.update();
            view.update();
        }
    };
    // The animal's proxy meets the bowl, as the physics bridge reports it.
    auto const bump = [&]
    {
        ZKUMsgCollision contact(ZKUMsg::CollisionDetected);
        contact.getFirstParty().mEntity = animal;
        contact.getSecondParty().mEntity = bowl;
        contact.setFlags(ZKUMsgCollision::kProxyMessageFlag);
        bus.dispatchMessage(contact);
    };

    // The exhibit's start raises EnterExhibitEvent once, 2 to 5 seconds after it is entered: the
    // animal starts with its spawn point's initial behaviour. The groom state's wish to solicit may
    // come first.
    frames(160);
    std::erase(heard.events, static_cast<int>(ZKAttentionEventTypes::kWantSolicit));
    EXPECT_EQ(heard.events, std::vector<int>{39});

    // A bump 1.9 s after the last is suppressed; one 2.1 s after the last is heard again.
    heard.events.clear();
    bump();
    frames(57);
    bump();
    frames(64);
    bump();
    // The groom state's wish to solicit may fall in between; only the bumps count here.
    std::erase(heard.events, static_cast<int>(ZKAttentionEventTypes::kWantSolicit));
    EXPECT_EQ(heard.events, (std::vector<int>{9, 9}));

    // The bowl held over the animal with the button down: CursorOverWithFoodEvent once, the next
    // frame, however many messages say so; letting go ends the contact.
    heard.events.clear();
    ZKURefCountedPtr<IZKPropertyMap> const over(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    over->setProperty(kCursorOverToken, true, kAllocBucketGeneral);
    over->setProperty(kButtonIsDownToken, true, kAllocBucketGeneral);
    over->setProperty(kEntityInHandGUIDToken, bowl.getGUID(), kAllocBucketGeneral);
    ZKPropertyMapMessage const held(JVRMsg::CursorIsOverEntity, over);
    bus.dispatchTargetedMessage(animal.getGUID(), held);
    EXPECT_TRUE(heard.events.empty());
    for (int i = 0; i < 3; ++i)
    {
        frames(1);
        bus.dispatchTargetedMessage(animal.getGUID(), held);
    }
    EXPECT_EQ(heard.events, std::vector<int>{5});
    over->setProperty(kButtonIsDownToken, false, kAllocBucketGeneral);
    bus.dispatchTargetedMessage(animal.getGUID(), ZKPropertyMapMessage(JVRMsg::CursorIsOverEntity, over));
    frames(1);
    EXPECT_EQ(heard.events, (std::vector<int>{5, 6}));
}
