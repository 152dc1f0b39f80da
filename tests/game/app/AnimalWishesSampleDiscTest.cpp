// The program's own loop on the baked sample disc, on a stepped clock: the exhibit's animal, hungry
// from the start, wishes for the exhibit's food in a thought bubble over its head once the tool well
// has filled its lists from the exhibit's inventory; the food is its favourite, found out at its
// first meal, which pays twice the hearts; and its lines in the developer text sit over its head.
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SampleDiscServices.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/FakeRALDevice.h"
#include "render/RecordingDevText.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
struct WishesClockSAL : SampleDiscServices::PumpingSAL
{
    unsigned int getCurrentTime() const override { return now; }
    bool update() override
    {
        now += QXGame::kFrameRateCap;
        return PumpingSAL::update();
    }
    unsigned int now = 0;
};

// The exhibit's animal, the tool-well panel's thought-bubble requests ("<layout> <function> <icon>
// <template>" and the head's screen point), the hearts paid and the favourites found.
class WishesWatch : public ZKUListener
{
public:
    explicit WishesWatch(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type : {ZKAMsg::EntityAddedToWorld, ZKAMsg::EarnedHearts, ZKUIMessageVals::ForceGUIAction,
                                  JVRMsg::FavoriteDiscovered})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::EarnedHearts)
        {
            hearts += static_cast<ZKPropertyMapMessage const&>(message).getVal()->getInt(kIntValueToken, 0);
        }
        else if (type == JVRMsg::FavoriteDiscovered)
        {
            ++favourites;
        }
        else if (type == ZKUIMessageVals::ForceGUIAction)
        {
            panel(static_cast<ZKGUIMessage const&>(message));
        }
        else if (auto const* const added = dynamic_cast<ZKUEntityHandleMessage const*>(&message))
        {
            IZKEntity const* const entity = added->getEntity().getConst();
            if (entity != nullptr && entity->getName() == ZKStringToken("Animal"))
            {
                animal = added->getEntity();
            }
        }
    }

    ZKEntityHandle animal;
    std::vector<std::string> requests;
    float headX = -1.0f;
    float headY = -1.0f;
    int hearts = 0;
    int favourites = 0;

private:
    void panel(ZKGUIMessage const& gui)
    {
        ZKURefCountedPtr<IZKPropertyMap> const action = gui.getVal();
        std::string const function = action->getString(kGUIActionToForceToken).c_str();
        if (!function.ends_with("ThoughtBubble"))
        {
            return;
        }
        std::string line = std::string(gui.getGUILayoutName().getStr().c_str()) + " " + function;
        ZKURefCountedPtr<IZKPropertyVector> const parameters = action->getPropertyVector(kGUIActionToForceParametersToken);
        if (parameters && parameters->size() == 7)
        {
            line += std::string(" ") + (*parameters)[1]->get<ZKStringToken>().getStr().c_str() + " " +
                    (*parameters)[2]->get<ZKStringToken>().getStr().c_str();
            headX = (*parameters)[3]->get<float>();
            headY = (*parameters)[4]->get<float>();
        }
        requests.push_back(line);
    }
};
} // namespace

TEST(AnimalWishesSampleDiscTest, TheHungryAnimalWishesForItsFavouriteFoodAndShowsItsStateOverItsHead)
{
    SampleDiscServices start;
    WishesClockSAL clock;
    SAL::setInstance(&clock);
    {
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        IZKUMessageHandler& bus = services.getMessageHandler();
        WishesWatch watch(bus);

        OSStandInSetFrameLimit(150);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);

        IZKEntity const* const animal = watch.animal.getConst();
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(std::ranges::count(start.writer.lines,
                                     "AI Animal: controller [perception, behaviour state machine, emotion, trust, energy, "
                                     "variable table, performance, attention-event reactions, head-look, movement] "
                                     "and needs, thought bubbles, environment"),
                  1);
        unsigned int const guid = watch.animal.getGUID();

        // Before the tool well has been opened there is nothing to wish for; then the hungry animal
        // wishes for the exhibit's food (the hidden treat never), over its head on the screen.
        bus.dispatchTargetedMessage(guid, ZKUMessage(JVRMsg::ShowThoughtBubble));
        EXPECT_TRUE(watch.requests.empty());
        bus.dispatchMessage(ZKUMessage(ZKAMsg::ActivateToolWellScreen));
        bus.dispatchTargetedMessage(guid, ZKUMessage(JVRMsg::ShowThoughtBubble));
        bus.dispatchTargetedMessage(guid, ZKUMessage(JVRMsg::HideThoughtBubble));
        EXPECT_EQ(watch.requests,
                  (std::vector<std::string>{"ToolWellPanel showThoughtBubble icon_food.gfx Objects/Exhibit/FoodBowl.dsc",
                                            "ToolWellPanel hideThoughtBubble"}));
        EXPECT_GT(watch.headX, 0.0f);
        EXPECT_LT(watch.headX, 1.0f);
        EXPECT_GT(watch.headY, 0.0f);
        EXPECT_LT(watch.headY, 1.0f);

        // Its lines in the developer text: three, above its head, before the penguin's and the
        // monkey's three each.
        std::vector<std::string> log;
        FakeRALDevice device;
        device.devText = new RecordingDevText(log);
        {
            ZKRDevText text(bus, device);
            text.init("Arial", 20, 0);
            ASSERT_TRUE(text.begin());
            bus.dispatchMessage(ZKRDevTextMessage(text));
            text.end();
        }
        ASSERT_EQ(log.size(), 1u + 3 * 3) << "init and three lines for each of the three animals";
        auto const table = animal->getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
        char expected[3][96];
        std::snprintf(expected[0], sizeof expected[0], "Hunger %.2f Play %.2f Rest %.2f",
                      table->getFloat(kHungerNeedToken), table->getFloat(kPlayNeedToken),
                      table->getFloat(kRestNeedToken));
        std::snprintf(expected[1], sizeof expected[1], "Trust %.2f Energy %.2f", table->getFloat(kTrustToken),
                      table->getFloat(kEnergyToken));
        int const x = static_cast<int>(watch.headX * 640.0f);
        int const y = static_cast<int>(watch.headY * 480.0f);
        EXPECT_TRUE(log[1].starts_with("red " + std::to_string(x) + "," + std::to_string(y - 60) + " Animal Root_"))
            << log[1];
        EXPECT_EQ(log[2], "red " + std::to_string(x) + "," + std::to_string(y - 40) + " " + expected[0]);
        EXPECT_EQ(log[3], "red " + std::to_string(x) + "," + std::to_string(y - 20) + " " + expected[1]);

        // The animal eats from the bowl it attends: its favourite, so twice floor(5 h) hearts and
        // one favourite found; a second meal finds nothing new.
        auto const perception =
            animal->getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
        ZKPerceptionInfo const* const food = perception->getPerceptionInfo(ePerceptionInfo_Food);
        ASSERT_NE(food, nullptr);
        ASSERT_NE(food->object.getConst(), nullptr);
        EXPECT_EQ(food->object.getConst()->getName(), ZKStringToken("FoodBowl"));
        float const hunger = table->getFloat(kHungerNeedToken);
        watch.hearts = 0;
        bus.dispatchTargetedMessage(guid, ZKUMessage(ZKAMsg::FoodBeingEaten));
        ASSERT_GT(hunger, 0.2f);
        EXPECT_EQ(watch.hearts, 2 * static_cast<int>(std::floor(5.0f * hunger)));
        EXPECT_EQ(watch.favourites, 1);
        bus.dispatchTargetedMessage(guid, ZKUMessage(ZKAMsg::FoodBeingEaten));
        EXPECT_EQ(watch.favourites, 1);
    }
    SAL::setInstance(&start.sal);
}
