// The screens' animal slots, cap and gallery filters over the sample disc's new game.
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlotSelection.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The services on the sample disc after a new game's starting instances; exhibit holds the sample
// exhibit's GUIDs.
class AnimalSlotsSampleDiscTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(services.getListenerManager(), nullptr);
        ASSERT_TRUE(instances.loadGameStartingInstancesConfig());
        instances.getEntityGUIDListForSetting(ZKStringToken("SampleExhibit"), exhibit);
    }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    QXInstanceDataManager& instances = services.getInstanceData();
    std::vector<unsigned int> exhibit;
};
} // namespace

TEST_F(AnimalSlotsSampleDiscTest, TheNewGamesTapirHoldsTheFirstOfTheExhibitsTwoSlots)
{
    QXGUIListenerManager& screens = *services.getListenerManager();
    // The tapir first, then the penguin and the monkey, which name no slot.
    ASSERT_EQ(exhibit.size(), 3u);
    EXPECT_EQ(instances.getEntityInstanceByGUID(exhibit[0])->getStringToken(kAnimalFamilyToken),
              ZKStringToken("StrongHoofed"));

    ASSERT_NE(screens.getAnimalSlots(), nullptr);
    QXAnimalSlots& slots = *screens.getAnimalSlots();
    slots.initialize(ZKStringToken("SampleExhibit"));
    ASSERT_EQ(slots.getSlotCount(), 2u);
    EXPECT_EQ(slots.getSlotAt(0).getID(), exhibit[0]);
    EXPECT_TRUE(slots.getSlotAt(1).isEmpty());
    EXPECT_FALSE(slots.getSlotAt(1).isLocked());
    EXPECT_EQ(slots.getFamily(), ZKStringToken("StrongHoofed"));

    // The gallery's star tapir does not count.
    std::vector<unsigned int> gallery;
    instances.getEntityGUIDListForSetting(QXInstanceDataManager::getGalleryRepositoryInstanceID(), gallery);
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_EQ(screens.getAnimalCap().getRemaining(ZKStringToken("StrongHoofed")), 28);

    ASSERT_NE(screens.getGalleryFilters(), nullptr);
    IZKProducer<IZKPropertyMap>::Items animals = {instances.getEntityInstanceByGUID(gallery[0]).get(),
                                                  instances.getEntityInstanceByGUID(exhibit[0]).get()};
    screens.getGalleryFilters()->getGalleryFilterOperator(kFilterStar)->produce(animals);
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0]->getUnsignedInt(kGUIDToken, 0u), gallery[0]);
}

// The listener manager's slot selection and slot records over the same new game: the tapir is the
// first option of its slot, and the exhibit's slots go out as one animal and one empty slot.
TEST_F(AnimalSlotsSampleDiscTest, TheSlotSelectionAndTheSlotRecordsShowTheNewGamesExhibit)
{
    QXGUIListenerManager& screens = *services.getListenerManager();
    ASSERT_FALSE(exhibit.empty());

    ASSERT_NE(screens.getSlotSelection(), nullptr);
    QXAnimalSlotSelection& selection = *screens.getSlotSelection();
    screens.getAnimalSlots()->initialize(ZKStringToken("SampleExhibit"));
    selection.initialize(ZKStringToken("SampleExhibit"));
    selection.changeSlot(0);
    ASSERT_FALSE(selection.getOptions().empty());
    EXPECT_EQ(selection.getOptions()[selection.getCurrentOption()]->getUnsignedInt(kGUIDToken, 0u), exhibit[0]);

    ASSERT_NE(screens.getSlotUpdater(), nullptr);
    ScreenTestLayout layout;
    screens.getSlotUpdater()->updateExhibitSlotsInUI(layout);
    ASSERT_EQ(layout.commands.size(), 2u);
    EXPECT_TRUE(layout.commands[0].starts_with("addExhibitAnimal(")) << layout.commands[0];
    // The record carries the GUID as an int.
    EXPECT_TRUE(layout.commands[0].ends_with("," + std::to_string(static_cast<int>(exhibit[0])) + ",false)"))
        << layout.commands[0];
    EXPECT_EQ(layout.commands[1], "addEmptySlot({id:UI_EMPTY_SLOT},,false,false,,)");
}
