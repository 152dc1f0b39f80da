// Choosing the animal of a slot: cycling through the gallery's animals that no other slot holds.
#include "game/gui/screens/QXAnimalSlotSelection.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKURandom.h"
#include "core/string/ZKULocale.h"
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/gui/AnimalSlotsTestSupport.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"

#include <gtest/gtest.h>

namespace
{
// Hands out the queued draws and keeps the ranges asked for.
class AnimalSlotSelectionTestRandom : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0.0f; }
    // Returns draw whatever the range is, so a test must choose a value that fits the range it
    // expects.
    int getRandomInteger(int a, int b) const override
    {
        ranges.emplace_back(a, b);
        return draw;
    }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return 0; }

    int draw = 0;
    // Mutable because the draws are const in the interface but still have to be recorded.
    mutable std::vector<std::pair<int, int>> ranges;
};

// Describes an exhibit with three slots through two linked resources. These are added before the
// instance that names them, and the animals are placed before the slots and the selection are
// initialized.
class QXAnimalSlotSelectionTest : public AnimalSlotsTest
{
protected:
    QXAnimalSlotSelectionTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const slotList = newMap();
        slotList->setProperty(kAnimalSlotListToken, list({entry(nullptr), entry(nullptr), entry(nullptr)}),
                              kAllocBucketGeneral);
        mResources.add(u"Slots.pmp", slotList);
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kAnimalSlotResourceToken, ZKUResourceName(u"Slots.pmp"),
                                 kAllocBucketGeneral);
        description->setProperty(kSettingMaxAnimalSlotCountToken, 3u, kAllocBucketGeneral);
        mResources.add(u"Exhibit.pmp", description);
        mInstances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibit.pmp"));
        // Slot 0 holds 4, slot 1 holds 6; the gallery keeps 5, 7 and the star animal 2.
        add(ZKStringToken("Exhibit"), {{4, "StrongHoofed", false, 0}, {6, "StrongHoofed", false, 1}});
        add(gallery(), {{5}, {7}, {2, "StrongHoofed", true}});
        mSlots.initialize(ZKStringToken("Exhibit"));
        mSelection.initialize(ZKStringToken("Exhibit"));
    }
    // The GUID of the animal in the chosen slot, or 0 when the slot is empty.
    unsigned int current() const { return mSelection.getSlot()->getID(); }

    ZKULocale mLocale{"en"};
    QXAnimalGalleryFilterFactory mFilters{mLocale, mUnlocks};
    QXGUIAnimalGalleryDataFetcher mGallery{mInstances, mFilters, mResources};
    AnimalSlotSelectionTestRandom mRandom;
    QXAnimalSlots mSlots{mResources, mInstances, mUnlockData, mNew, mErrors};
    QXAnimalSlotSelection mSelection{mSlots, mGallery, mInstances, mRandom};
};
} // namespace

TEST_F(QXAnimalSlotSelectionTest, NextAndPreviousWrapOverTheOptionsNoOtherSlotHolds)
{
    mSelection.changeSlot(0);
    ASSERT_EQ(mSelection.getValidOptionCount(), 4u) << "4, 5, 7 and the star animal; 6 is in slot 1";
    EXPECT_EQ(current(), 4u);
    std::vector<unsigned int> seen;
    for (int step = 0; step < 4; ++step)
    {
        // The options are 4, 5, 7 and 2, starting at 4. Four steps therefore go through 5, 7 and 2
        // and back to 4; the star animal comes last despite its lower GUID.
        mSelection.selectNext();
        seen.push_back(current());
    }
    EXPECT_EQ(seen, (std::vector<unsigned int>{5, 7, 2, 4})) << "own animals first, oldest first, then round";
    mSelection.selectPrevious();
    EXPECT_EQ(current(), 2u) << "previous from the first option wraps to the last";
    // Choosing an animal really moves it: 2 is now stored in the exhibit and 4 has left it, while
    // 6 stays.
    EXPECT_EQ(guidsIn(ZKStringToken("Exhibit")), (std::vector<unsigned int>{6, 2}));
    EXPECT_EQ(mSlots.getSlotAt(1).getID(), 6u);
}

TEST_F(QXAnimalSlotSelectionTest, RandomDrawsAmongTheOthersAndNothingMovesWithoutOptions)
{
    mSelection.changeSlot(0);
    unsigned long const before = mSelection.getCurrentOption();
    // The draw equals the current index, the one value that would choose the same animal again if
    // it were used directly. The selection has to step past it.
    mRandom.draw = static_cast<int>(before);
    mSelection.selectRandom();
    EXPECT_EQ(mRandom.ranges.back(), std::make_pair(0, 3));
    EXPECT_NE(mSelection.getCurrentOption(), before);
    EXPECT_NE(current(), 4u);

    // After a reset the selection has no options, even for the empty slot 2, which offers three
    // while the selection is initialized. The steps below must then leave everything alone.
    mSelection.reset();
    mSelection.changeSlot(2);
    EXPECT_EQ(mSelection.getValidOptionCount(), 0u);
    mSelection.selectNext();
    mSelection.selectPrevious();
    mSelection.selectRandom();
    EXPECT_EQ(current(), 0u);
    // Still the one range from before: without options no random number is asked for.
    EXPECT_EQ(mRandom.ranges.size(), 1u);
}

TEST_F(QXAnimalSlotSelectionTest, AnEmptySlotStartsAtTheFirstOptionAndRemoveEmptiesTheSlot)
{
    mSelection.changeSlot(2);
    EXPECT_EQ(mSelection.getCurrentOption(), 0u);
    EXPECT_EQ(mSelection.getValidOptionCount(), 3u);
    // The empty slot's options are 5, 7 and 2, and the current one already counts as index 0. The
    // first step therefore goes to index 1, which is 7 and not 5.
    mSelection.selectNext();
    EXPECT_EQ(current(), 7u);
    mSelection.remove();
    EXPECT_EQ(current(), 0u);
    EXPECT_EQ(mSelection.getCurrentOption(), 0u);
    // The exhibit has slots 0 to 2, so 7 is out of range. Comparing addresses shows that the
    // selection points at the very slot object in mSlots.
    mSelection.changeSlot(7);
    EXPECT_EQ(mSelection.getSlot(), &mSlots.getSlotAt(2)) << "no such slot: the current one stays";
}
