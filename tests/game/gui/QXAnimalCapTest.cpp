// How many more animals of a family the player may own, counted from the saved instances.
#include "game/gui/screens/QXAnimalCap.h"

#include "core/message/ZKAMsg.h"
#include "game/gui/AnimalSlotsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class QXAnimalCapTest : public AnimalSlotsTest
{
protected:
    QXAnimalCapTest() { mInstances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString()); }
    // count own animals of the family, spread over the exhibit and the gallery, plus a star animal
    // of the family, the viewing pen's subject and an animal without a family.
    void fill(unsigned int count)
    {
        for (unsigned int guid = 1; guid <= count; ++guid)
        {
            add(guid % 2 == 0 ? ZKStringToken("Exhibit") : gallery(), {{guid}});
        }
        add(gallery(), {{500, "StrongHoofed", true}, {501, nullptr}});
        add(pen(), {{502}});
    }

    QXAnimalCap mCap{mBus, mInstances};
};
} // namespace

TEST_F(QXAnimalCapTest, RemainingIsTheCapLessTheCountedAnimals)
{
    struct Case
    {
        unsigned int animals;
        int remaining;
        bool full;
    };
    for (Case const& c : {Case{28, 1, false}, Case{29, 0, true}, Case{31, -2, true}})
    {
        mInstances.deleteAllEntityInstancesInSetting(ZKStringToken("Exhibit"));
        mInstances.deleteAllEntityInstancesInSetting(gallery());
        mInstances.deleteAllEntityInstancesInSetting(pen());
        fill(c.animals);
        EXPECT_EQ(mCap.getRemaining(ZKStringToken("StrongHoofed")), c.remaining) << c.animals << " animals";
        EXPECT_EQ(mCap.isFull(ZKStringToken("StrongHoofed")), c.full) << c.animals << " animals";
    }
    EXPECT_EQ(mCap.getRemaining(ZKStringToken("Waders")), QXAnimalCap::kCap);
    EXPECT_EQ(mCap.getRemaining(ZKStringToken::sEmptyString), QXAnimalCap::kCap - 1)
        << "only the one without a family";
}

TEST_F(QXAnimalCapTest, DeveloperModeRaisesTheCapForGood)
{
    fill(29);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeDeveloperMode));
    EXPECT_EQ(mCap.getRemaining(ZKStringToken("StrongHoofed")), 21);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeDeveloperMode));
    EXPECT_FALSE(mCap.isFull(ZKStringToken("StrongHoofed")));
}
