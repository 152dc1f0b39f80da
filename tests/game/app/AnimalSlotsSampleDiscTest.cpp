// The screens' animal slots, cap and gallery filters over the sample disc's new game.
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AnimalSlotsSampleDiscTest, TheNewGamesTapirHoldsTheFirstOfTheExhibitsTwoSlots)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getListenerManager(), nullptr);
    QXGUIListenerManager& screens = *services.getListenerManager();
    QXInstanceDataManager& instances = services.getInstanceData();
    ASSERT_TRUE(instances.loadGameStartingInstancesConfig());
    std::vector<unsigned int> exhibit;
    instances.getEntityGUIDListForSetting(ZKStringToken("SampleExhibit"), exhibit);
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
