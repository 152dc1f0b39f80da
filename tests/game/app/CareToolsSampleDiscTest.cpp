// The care tools on the sample exhibit, in process on the program's services after the opening
// flight: the brush strokes the dirty animal through player 0's input (its touch variables read
// from its own map), the petting hand touches it, and its dirt is cleaned away completely.
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXDirtCleaner.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each DirtRemovedFromAnimal's percent removed, and -1 for each EntityIsClean.
class CareDirtLog : public ZKUListener
{
public:
    explicit CareDirtLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
        bus.subscribeToMessage(JVRMsg::EntityIsClean, this);
    }
    ~CareDirtLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
        getMessageHandler().unsubscribeToMessage(JVRMsg::EntityIsClean, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == JVRMsg::EntityIsClean)
        {
            removed.push_back(-1.0f);
            return;
        }
        removed.push_back(static_cast<ZKPropertyMapMessage const&>(message).getVal()->getFloat(kPercentDirtRemovedToken,
                                                                                              -2.0f));
    }
    std::vector<float> removed;
};

class CareToolsSampleDiscTest : public testing::Test
{
protected:
    // A render-target pixel on the animal's body once the flight has landed (frame 300).
    static constexpr int kAnimalX = 266;
    static constexpr int kAnimalY = 198;

    CareToolsSampleDiscTest() : services(start.args, start.writer, start.factoryFactory, start.serviceFactory)
    {
        OSStandInSetFrameLimit(300);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }

    void setMode(int mode)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kInputModeToken, mode, kAllocBucketGeneral);
        map->setProperty(kPlayerIDListToken, ZKPropertyIntList{0}, kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, map));
    }
    // Frames of player 0's input with the pointer on the animal and A held or not.
    void frames(int count, bool held)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        for (int frame = 0; frame < count; ++frame)
        {
            state.setPointerValid(true);
            state.setPointerPosition(kAnimalX, kAnimalY);
            state.setButtonState(IALButton::Wii_A, held, 0);
            input.update();
        }
    }
    // Player 0's zone, type and x of the position in the animal's touch variables.
    std::vector<float> touch(IZKEntity& animal) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const variables = animal.getPropertyMap(kTouchVariablesToken);
        if (!variables)
            return {};
        return {static_cast<float>(variables->getInt(kTouchZone0Token, -9)),
                static_cast<float>(variables->getInt(kTouchType0Token, -9)),
                variables->getVector3(kTouchPosition0Token).x};
    }

    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services;
    // The main menu's choice of slot 0 has the screens ask for the exhibit.
    SlotZeroChooser const chooser{services.getMessageHandler()};
};
} // namespace

TEST_F(CareToolsSampleDiscTest, TheBrushCleansTheDirtyAnimalWhereItStrokesAndTheHandPetsIt)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    float const dirty = animal->getFloat(kPctDirtyToken, -1.0f);
    EXPECT_GT(dirty, 0.5f) << "the setting's activation made it dirty";
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000}));

    // The brush (the grooming tools report the hose's type): while A is held it rests on the
    // animal, whose zone is one of the four of its sensitivity map.
    CareDirtLog const log(services.getMessageHandler());
    setMode(ZKIM_GROOM);
    frames(90, true);
    std::vector<float> const brushed = touch(*animal);
    ASSERT_EQ(brushed.size(), 3u);
    EXPECT_GE(brushed[0], 1.0f);
    EXPECT_LE(brushed[0], 4.0f);
    EXPECT_EQ(brushed[1], 1.0f);
    EXPECT_NE(brushed[2], -1000.0f);
    EXPECT_GE(log.removed.size(), 30u);
    EXPECT_LE(animal->getFloat(kPctDirtyToken, -1.0f), dirty - 0.1f);
    frames(1, false);
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000})) << "released, the touch is cleared";

    // The hand: a bristled touch (type 0, as cleared), told apart by its zone and position.
    setMode(ZKIM_GENERAL);
    frames(5, true);
    std::vector<float> const petted = touch(*animal);
    EXPECT_GE(petted[0], 1.0f);
    EXPECT_EQ(petted[1], 0.0f);
    EXPECT_NE(petted[2], -1000.0f);
    frames(1, false);
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000}));
}

TEST_F(CareToolsSampleDiscTest, CleaningTheWholeCoatAnnouncesACleanAnimalOnceThenNothingRemoved)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    auto const* const cleaner = animal->getPropertyPointerConst<ZKURefCountedPtr<QXDirtCleaner>>(kDirtCleanerToken);
    ASSERT_NE(cleaner, nullptr);
    ASSERT_TRUE(*cleaner);
    CareDirtLog const log(services.getMessageHandler());
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            (*cleaner)->removeDirt(ZKUVector2((u + 0.5f) / 8.0f, (v + 0.5f) / 8.0f), 0.15f, 1.0f);
    ASSERT_GE(log.removed.size(), 2u);
    EXPECT_EQ(std::count(log.removed.begin(), log.removed.end(), -1.0f), 1);
    EXPECT_EQ(log.removed[log.removed.size() - 2], -1.0f) << "clean, then the clearing with nothing removed";
    EXPECT_EQ(log.removed.back(), 0.0f);
    EXPECT_EQ(animal->getFloat(kPctDirtyToken, -1.0f), 0.0f);
}
