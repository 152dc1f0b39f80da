// The slots of an exhibit: how many, which animal each holds, and moving animals in and out.
#include "game/gui/screens/QXAnimalSlots.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/gui/AnimalSlotsTestSupport.h"
#include "game/setting/economy/QXUnlockDisplayData.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Checks how the slots of an exhibit are loaded, filled and emptied. The constructor puts a
// six-entry slot list, a list resource without entries and a description with three slots into the
// fixture's resources. Tests then change the description or add animals to the exhibit or gallery,
// call initialize, and read the outcome through held, the stored animals and the recorded reports.
// Slots show nothing useful before initialize, so each test calls it first. In held, a 0 stands
// for an empty slot.
class QXAnimalSlotsTest : public AnimalSlotsTest
{
protected:
    QXAnimalSlotsTest()
    {
        ZKURefCountedPtr<IZKPropertyVector> const entries =
            list({entry("SlotNew"), entry(nullptr), entry("ThirdSlot", "Hearts"), entry(nullptr),
                  entry(nullptr), entry(nullptr)});
        mUnlocks.addUnlockableData(list({entry("SlotNew"), entry("ThirdSlot", "Hearts")}));
        mNew.addNewData(list({entry("SlotNew")}));
        // The mark set here on the first slot's unlockable lets the set test see it survive two
        // refused animals and go away with the first real newcomer.
        mNew.enableNew(id("SlotNew"));
        ZKURefCountedPtr<IZKPropertyMap> const slotList = newMap();
        slotList->setProperty(kAnimalSlotListToken, entries, kAllocBucketGeneral);
        mResources.add(u"Slots.pmp", slotList);
        mResources.add(u"Broken.pmp", newMap());
        describe(3);
        mInstances.addNewSettingInstance(exhibit(), ZKUnicodeString(u"Exhibit.pmp"));
    }
    static ZKStringToken exhibit() { return ZKStringToken("Exhibit"); }
    // The exhibit's description: its family, the slot list it names and the slot count.
    void describe(std::optional<unsigned int> count, char16_t const* slotList = u"Slots.pmp")
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kAnimalFamilyToken, ZKStringToken("StrongHoofed"), kAllocBucketGeneral);
        if (slotList != nullptr)
        {
            description->setProperty(kAnimalSlotResourceToken, ZKUResourceName(slotList),
                                     kAllocBucketGeneral);
        }
        // Without a count the key is left out of the map altogether, which is a different input
        // from a stored 0, though both must give no slots.
        if (count)
        {
            description->setProperty(kSettingMaxAnimalSlotCountToken, *count, kAllocBucketGeneral);
        }
        mResources.add(u"Exhibit.pmp", description);
    }
    std::vector<unsigned int> held() const
    {
        std::vector<unsigned int> out;
        for (unsigned long index = 0; index < mSlots.getSlotCount(); ++index)
        {
            out.push_back(mSlots.getSlotAt(index).getID());
        }
        return out;
    }

    // Member initializers run before the constructor's body, so this object exists before the slot
    // list and the description are registered.
    QXAnimalSlots mSlots{mResources, mInstances, mUnlockData, mNew, mErrors};
};
} // namespace

TEST_F(QXAnimalSlotsTest, SlotCountIsTheListCutToTheDescriptionsCount)
{
    struct Case
    {
        std::optional<unsigned int> count;
        unsigned long slots;
    };
    // The list has six entries, so a count of 9 gives 6 slots and a count of 4 gives 4. The case
    // with 3 must stay last, because the checks after the loop read slots 0 to 2 of whatever was
    // loaded last.
    for (Case const& c : {Case{4, 4}, Case{9, 6}, Case{0, 0}, Case{std::nullopt, 0}, Case{3, 3}})
    {
        describe(c.count);
        mSlots.initialize(exhibit());
        EXPECT_EQ(mSlots.getSlotCount(), c.slots) << "count " << c.count.value_or(-1);
    }
    EXPECT_EQ(mSlots.getFamily(), ZKStringToken("StrongHoofed"));
    EXPECT_FALSE(mSlots.getSlotAt(0).isLocked());
    EXPECT_FALSE(mSlots.getSlotAt(1).isLocked());
    EXPECT_TRUE(mSlots.getSlotAt(2).isLocked());
    EXPECT_EQ(mSlots.getSlotAt(2).getUnlockID(), id("ThirdSlot"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXAnimalSlotsTest, AnimalsFillTheSlotTheyNameAndBadIndicesAreLeftOutWithAReport)
{
    // With three slots the valid indices are 0 to 2, so animal 14 at 3 and animal 15 at -1 are
    // both out of range. Animal 16 names no slot and must be passed over without a report.
    add(exhibit(), {{11, "StrongHoofed", false, 1},
                    {12, "StrongHoofed", false, 0},
                    {13, "StrongHoofed", false, 1},
                    {14, "StrongHoofed", false, 3},
                    {15, "StrongHoofed", false, -1},
                    {16}});
    mSlots.initialize(exhibit());
    EXPECT_EQ(held(), (std::vector<unsigned int>{12, 13, 0})) << "the later of 11 and 13 wins slot 1";
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("animal 14"), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[1].find("slot -1"), std::string::npos) << mErrors.reports[1];
}

TEST_F(QXAnimalSlotsTest, WhatDoesNotLoadKeepsThePreviousSlotsWithOneReport)
{
    add(exhibit(), {{12, "StrongHoofed", false, 0}});
    mSlots.initialize(exhibit());
    ASSERT_EQ(mSlots.getSlotCount(), 3u);

    // Four loads fail in turn: an unknown exhibit, a list resource without entries, a list
    // resource that does not exist, and a null description. The descriptions ask for 2 slots, so
    // still holding 3 afterwards proves that nothing was half applied.
    mSlots.initialize(ZKStringToken("Nowhere"));
    describe(2, u"Broken.pmp");
    mSlots.initialize(exhibit());
    describe(2, u"Missing.pmp");
    mSlots.initialize(exhibit());
    mResources.add(u"Exhibit.pmp", nullptr);
    mSlots.initialize(exhibit());
    EXPECT_EQ(held(), (std::vector<unsigned int>{12, 0, 0}));
    EXPECT_EQ(mErrors.reports.size(), 4u);

    describe(2, nullptr);
    mSlots.initialize(exhibit());
    EXPECT_EQ(mSlots.getSlotCount(), 3u) << "a description without a slot list keeps the slots, unreported";
    EXPECT_EQ(mErrors.reports.size(), 4u);
}

TEST_F(QXAnimalSlotsTest, SetSendsThePreviousAnimalToTheGalleryAndMarksTheNewcomer)
{
    add(exhibit(), {{12, "StrongHoofed", false, 0}, {13, "StrongHoofed", false, 1}});
    add(gallery(), {{20}});
    mSlots.initialize(exhibit());
    QXAnimalSlot& slot = mSlots.getSlotAt(0);

    // Animal 13 already sits in slot 1 and 12 in this very slot, so neither call may move an
    // animal or clear the new mark.
    slot.set(13);
    slot.set(12);
    EXPECT_EQ(held(), (std::vector<unsigned int>{12, 13, 0})) << "animals of the exhibit stay put";
    EXPECT_TRUE(mNew.isNew(id("SlotNew")));

    // Animal 20 comes from the gallery, so the two swap places: 12 leaves the exhibit's stored
    // animals and 20 joins them after 13.
    slot.set(20);
    EXPECT_EQ(held(), (std::vector<unsigned int>{20, 13, 0}));
    EXPECT_EQ(guidsIn(exhibit()), (std::vector<unsigned int>{13, 20}));
    EXPECT_EQ(guidsIn(gallery()), (std::vector<unsigned int>{12}));
    ZKURefCountedPtr<IZKPropertyMap> const newcomer = slot.getData();
    ASSERT_TRUE(newcomer);
    // The fallback of 9 differs from the expected 0, so a missing index cannot pass for slot 0.
    EXPECT_EQ(newcomer->getUnsignedInt(kSlotIndexToken, 9u), 0u);
    EXPECT_TRUE(newcomer->getBool(kAnimalNewlyAddedToExhibitToken, false));
    EXPECT_FALSE(mNew.isNew(id("SlotNew")));

    slot.set(99);
    EXPECT_EQ(slot.getID(), 20u) << "no such animal";
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(QXAnimalSlotsTest, RemovingSendsTheAnimalToTheGalleryAndAnEmptySlotStaysEmpty)
{
    add(exhibit(), {{12, "StrongHoofed", false, 1}});
    mSlots.initialize(exhibit());
    mSlots.getSlotAt(0).removeAnimal();
    mSlots.getSlotAt(1).removeAnimal();
    EXPECT_EQ(held(), (std::vector<unsigned int>{0, 0, 0}));
    EXPECT_TRUE(guidsIn(exhibit()).empty());
    EXPECT_EQ(guidsIn(gallery()), (std::vector<unsigned int>{12}));

    // Loading again shows that the move reached the stored animals and not just the slots in
    // memory.
    mSlots.initialize(exhibit());
    EXPECT_EQ(held(), (std::vector<unsigned int>{0, 0, 0})) << "the gallery's copy keeps its old index";
}
