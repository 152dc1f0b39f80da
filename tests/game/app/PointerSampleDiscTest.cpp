// The pointer on the sample exhibit: the cursor ray picker, the interaction trigger and the entity
// interaction handler of player 0 over the real setting, and interactions sent by message.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKEntity.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/tools/QXClosestEntityUnderCursorFinder.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "input/ZKInteractableEntityFinderOperator.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKInteractionTrigger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The sounds asked for, in order.
class PointerSoundLog : public ZKUListener
{
public:
    explicit PointerSoundLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::PlayUISound, this);
    }
    ~PointerSoundLog() override { getMessageHandler().unsubscribeToMessage(ZKUMsg::PlayUISound, this); }
    void processMessage(ZKUMessage const& message) override
    {
        sounds.push_back(static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
    }

    std::vector<std::string> sounds;
};

// The exhibit after its opening flight, on the stepped clock of the scripted runs.
class PointerSampleDiscTest : public testing::Test
{
protected:
    // A render-target pixel on the animal's body once the flight has landed.
    static constexpr int kAnimalX = 266;
    static constexpr int kAnimalY = 198;

    PointerSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory)
    {
        // The main menu's choice of slot 0 has the screens ask for the exhibit.
        SlotZeroChooser const chooser(services.getMessageHandler());
        OSStandInSetFrameLimit(300);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }

    // Player 0's pointer at the pixel (or off the screen), then one input frame.
    void pointAt(bool onScreen, int x = 0, int y = 0)
    {
        IIALInputState& state = services.getInputInitializer().getInputState(0);
        state.setPointerValid(onScreen);
        state.setPointerPosition(x, y);
        services.getInputInitializer().update();
    }

    void sendByID(char const* interaction, char const* mode, unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kStringTokenValueToken, ZKStringToken(interaction), kAllocBucketGeneral);
        if (mode != nullptr)
        {
            map->setProperty(kInteractionModeToken, ZKIdentifier(ZKStringToken(mode)), kAllocBucketGeneral);
        }
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerInteractionByID, map));
    }

    void checkInteractionsByMessage(IZKEntity* animal);

    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
};
} // namespace

TEST_F(PointerSampleDiscTest, TheCursorPicksTheAnimalAndInteractionsReachItsResponses)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    QXInputInitializer& input = services.getInputInitializer();
    EXPECT_EQ(input.getInteractionMode(0).getToken(), ZKInteractionModeType::GeneralMode.getToken());
    // At the picture's centre the tools act along the view, at the camera's tool-plane distance.
    ZKCameraBase const* const camera = sampleExhibitCamera(services);
    ASSERT_NE(camera, nullptr);
    pointAt(true, 304, 228);
    ZKUVector3 const toEye = input.getToolPlaneCursor(0).getPosition() - camera->getPosition();
    EXPECT_NEAR(toEye.length(), camera->getToolPlaneDistance(), 1e-3f);
    EXPECT_GT(toEye.dot(camera->getViewDir()), 0.99f * camera->getToolPlaneDistance());

    PointerSoundLog const log(services.getMessageHandler());
    pointAt(true, kAnimalX, kAnimalY);
    QXCursorRayPicker const& picker = input.getCursorRayPicker(0);
    ASSERT_GE(picker.getOutputs().size(), 2u);
    EXPECT_EQ(picker.getOutputs().front().entity.getConst(), animal);
    for (std::size_t i = 1; i < picker.getOutputs().size(); ++i)
    {
        EXPECT_LE(picker.getOutputs()[i - 1].fraction, picker.getOutputs()[i].fraction) << "nearest first";
    }
    ZKInteractableEntityFinderOperator interactable(input.getInteractionMode(0));
    EXPECT_EQ(input.getClosestEntityFinder(0).getClosest({&interactable}), animal);
    EXPECT_EQ(input.getInteractionTrigger(0).getInteractionEnt(), animal);
    pointAt(true, kAnimalX, kAnimalY);
    EXPECT_EQ(log.sounds, std::vector<std::string>{"Sample_Activate"}) << "activated once while it stays";

    // Off the screen there is no ray: nothing is under the cursor and the animal is let go.
    pointAt(false);
    EXPECT_TRUE(picker.getOutputs().empty());
    EXPECT_EQ(input.getClosestEntityFinder(0).getClosest({}), nullptr);
    EXPECT_EQ(input.getInteractionTrigger(0).getInteractionEnt(), nullptr);
    EXPECT_EQ(log.sounds, (std::vector<std::string>{"Sample_Activate", "Sample_Deactivate"}));
    checkInteractionsByMessage(animal);
}

// Interactions by message reach the animal's responses of their mode, on the same exhibit: the
// program starts once for both.
void PointerSampleDiscTest::checkInteractionsByMessage(IZKEntity* animal)
{
    PointerSoundLog const log(services.getMessageHandler());
    sendByID("ActionButtonClick", "general", animal->getId());
    EXPECT_EQ(log.sounds, std::vector<std::string>{"Play_Animal_Poke"});
    EXPECT_EQ(animal->getInt(kPlayerIDToken, -1), 0) << "the response wrote the player";
    // The listener's own mode, the hand's, when the message names none.
    sendByID("ActionButtonPress", nullptr, animal->getId());
    EXPECT_EQ(log.sounds.back(), "Sample_Press");
    // The animal has no responses in the groom mode; a GUID that names nothing finds nothing.
    sendByID("ActionButtonClick", "groom", animal->getId());
    sendByID("ActionButtonClick", "general", 0xDEADu);
    EXPECT_EQ(log.sounds.size(), 2u);

    ZKURefCountedPtr<IZKPropertyMap> const byName(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    byName->setProperty(kNameToken, ZKStringToken("Animal"), kAllocBucketGeneral);
    byName->setProperty(kStringTokenValueToken, ZKStringToken("Activate"), kAllocBucketGeneral);
    services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TriggerInteraction, byName));
    EXPECT_EQ(log.sounds.back(), "Sample_Activate");
}
