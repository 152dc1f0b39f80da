// The records the gallery and exhibit movies draw: gallery items, empty places and slots.
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"

#include "core/string/ZKULocale.h"
#include "entity/SettingFakes.h"
#include "game/animal/IQXAnimalFamilies.h"
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/animal/QXNewAnimals.h"
#include "game/gui/AnimalSlotsTestSupport.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"
#include "game/setting/QXCurrentSettingData.h"
#include "logic/AllocationCounter.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// No family records: a new animal is marked, no family counts it.
class NoAnimalFamilies : public IQXAnimalFamilies
{
public:
    FamilyList const& getFamilyList() const override { return mNone; }
    IQXAnimalFamily* getFamily(ZKStringToken const&) override { return nullptr; }

private:
    // A member because getFamilyList returns a reference, which has to outlive the call.
    FamilyList mNone;
};

// Counts commands without keeping them, so that sending allocates nothing of its own.
class CountingLayout : public ScreenTestLayout
{
public:
    void sendCommand(char const*, ZKURefCountedPtr<IZKPropertyVector> const*) override { ++count; }
    // Never reset, so the total checked by the allocation test includes the two commands sent
    // before its measuring starts.
    unsigned long count = 0;
};

// Lays out one exhibit with three slots and a gallery of own and star animals, and runs the
// updater over them. The updater turns the records into layout commands, whose recorded text the
// tests compare. The exhibit is reached in steps: the current setting gives the instance, its
// description Exhibit.pmp names Slots.pmp, and that holds the slot list, so the names used in the
// constructor have to agree.
class QXGUIAnimalExhibitSlotUpdaterTest : public AnimalSlotsTest
{
protected:
    QXGUIAnimalExhibitSlotUpdaterTest()
    {
        // The unlock an animal or slot refers to decides how it is sent: 3 comes out locked with
        // its price, 6 is dropped, 7 is unlocked and new, and the third slot is locked.
        mUnlocks.addUnlockableData(list({entry("PricedStar", "Hearts", "Price"), entry("FreeLockedStar", "Hearts"),
                                         entry("NewStar"), entry("ThirdSlot", "Hearts")}));
        mNew.addNewData(list({entry("NewStar")}));
        mNew.enableNew(id("NewStar"));
        ZKURefCountedPtr<IZKPropertyMap> const slotList = newMap();
        // An entry without a name gives a slot that needs no unlock. The three entries agree with
        // the maximum of 3 set in the description.
        slotList->setProperty(kAnimalSlotListToken, list({entry(nullptr), entry(nullptr), entry("ThirdSlot")}),
                              kAllocBucketGeneral);
        mResources.add(u"Slots.pmp", slotList);
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kAnimalSlotResourceToken, ZKUResourceName(u"Slots.pmp"), kAllocBucketGeneral);
        description->setProperty(kSettingMaxAnimalSlotCountToken, 3u, kAllocBucketGeneral);
        mResources.add(u"Exhibit.pmp", description);
        mInstances.addNewSettingInstance(exhibit(), ZKUnicodeString(u"Exhibit.pmp"));
        // The exhibit's 4 stands in slot 0 and has a thumbnail; the gallery keeps 5 (named, with
        // hearts) and the star animals 2 (free), 3 (priced), 6 (locked, free) and 7 (newly unlocked).
        add(exhibit(), {{4, "StrongHoofed", false, 0}});
        add(gallery(), {{5}, {2, "StrongHoofed", true}, {3, "StrongHoofed", true, std::nullopt, "PricedStar"},
                        {6, "StrongHoofed", true, std::nullopt, "FreeLockedStar"},
                        {7, "StrongHoofed", true, std::nullopt, "NewStar"}});
        // The map returned is the stored record and not a copy, so the name and the 12 hearts turn
        // up in the command for 5.
        ZKURefCountedPtr<IZKPropertyMap> const named = mInstances.getEntityInstanceByGUID(5);
        named->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(u"Tapir"), kAllocBucketGeneral);
        named->setProperty(kHeartsTotalToken, 12, kAllocBucketGeneral);
        // 5 follows 4 in the listing and has no thumbnail, so a value left over from the record
        // before would show in its command.
        mInstances.setThumbnail(4, new PixelTexture(1, 1));
        mSetting.instanceID = ZKIdentifier(exhibit());
        // mSetting belongs to the fixture, so its address stays good for the whole test. Calls
        // that take no exhibit name depend on this setting to find the exhibit.
        mSettings.setting = &mSetting;
    }
    static ZKStringToken exhibit() { return ZKStringToken("Exhibit"); }
    static ZKStringToken family() { return ZKStringToken("StrongHoofed"); }
    // The commands sent, without the run of "addEmptyGallerySlot()", which is counted.
    std::vector<std::string> commandsAndCount(unsigned long& empties) const
    {
        // Keeps the first marker of a run and counts the rest, so two own animals, 27 empty places
        // and three star animals give six lines and a count of 27.
        std::vector<std::string> out;
        empties = 0;
        for (std::string const& command : mLayout.commands)
        {
            if (command == "addEmptyGallerySlot()")
            {
                ++empties;
                // Looks at the last line kept, so a run broken by another command leaves a second
                // marker and the comparison fails.
                if (out.empty() || out.back() != "addEmptyGallerySlot()")
                    out.push_back(command);
                continue;
            }
            out.push_back(command);
        }
        return out;
    }

    // Members are constructed in the order they are declared, so each one stands after those it is
    // built from and the updater comes last.
    ZKULocale mLocale{"en"};
    QXAnimalGalleryFilterFactory mFilters{mLocale, mUnlocks};
    QXGUIAnimalGalleryDataFetcher mGallery{mInstances, mFilters, mResources};
    NoAnimalFamilies mFamilies;
    QXNewAnimals mNewAnimals{mFamilies};
    FakeSetting mSetting;
    FakeSettingManager mSettings;
    QXCurrentSettingData mCurrentSetting{mSettings, mInstances, mResources};
    QXAnimalSlots mSlots{mResources, mInstances, mUnlockData, mNew, mErrors};
    QXAnimalCap mCap{mBus, mInstances};
    QXGUIAnimalExhibitSlotUpdater mUpdater{
        {mInstances, mGallery, mNew, mNewAnimals, mUnlockData, mCurrentSetting, mSlots, mCap}};
    ScreenTestLayout mLayout;
};
} // namespace

TEST_F(QXGUIAnimalExhibitSlotUpdaterTest, TheGallerySendsOwnAnimalsThenEmptyPlacesThenStarAnimals)
{
    mUpdater.updateGallerySlotDataInUI(mLayout, family(), exhibit(), false);
    unsigned long empties = 0;
    // Counted from 0, element 3 of an item tells locked, 4 new, 5 star animal, 6 the name, 7 the
    // hearts, 10 the price and 11 the GUID. Animal 3 thus reads true, false, true and a price of
    // 7. The last element is true for 4, which already stands in the exhibit.
    EXPECT_EQ(commandsAndCount(empties), (std::vector<std::string>{
                                             "addGalleryItem(,img://thumbnail/4,,false,false,false,,0,,1,0,4,true)",
                                             "addGalleryItem(,,,false,false,false,Tapir,12,,0,0,5,false)",
                                             "addEmptyGallerySlot()",
                                             "addGalleryItem(,,,false,false,true,,0,,0,0,2,false)",
                                             "addGalleryItem(,,,true,false,true,,0,,0,7,3,false)",
                                             "addGalleryItem(,,,false,true,true,,0,,0,0,7,false)",
                                         }))
        << "no thumbnail carried over from 4; the locked star without a price is left out";
    // The cap is 29 here and 29 - 2 = 27; the star animals take no places.
    EXPECT_EQ(empties, 27u) << "the cap less the two own animals";
    EXPECT_TRUE(QXNewAnimals::isNew(*mInstances.getEntityInstanceByGUID(7)));
    EXPECT_FALSE(mNew.isNew(id("NewStar"))) << "the unlock's mark moved to the animal";

    mLayout.commands.clear();
    // The unlock has lost its mark by now, so the true in element 4 can only come from the
    // animal's own record.
    mUpdater.updateGallerySlotDataInUI(mLayout, family(), exhibit(), kFilterStar, false);
    EXPECT_EQ(mLayout.commands.back(), "addGalleryItem(,,,false,true,true,,0,,0,0,7,false)") << "stays new";
}

TEST_F(QXGUIAnimalExhibitSlotUpdaterTest, ANurseryMarksAdultsAsNotPlaceableAndAFullFamilyHasNoEmptyPlaces)
{
    ZKURefCountedPtr<IZKPropertyMap> const baby = makeAnimal({8});
    baby->setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
    mInstances.addEntityInstance(gallery(), baby);
    // The filter leaves out the star animals, and this call sends no empty places either. With the
    // nursery flag on, the last element turns true for the adult 5 and stays false for the baby 8.
    mUpdater.updateGallerySlotDataInUI(mLayout, family(), exhibit(), kFilterMine, true);
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{
                                    "addGalleryItem(,img://thumbnail/4,,false,false,false,,0,,1,0,4,true)",
                                    "addGalleryItem(,,,false,false,false,Tapir,12,,0,0,5,true)",
                                    "addGalleryItem(,,,false,false,false,,0,,0,0,8,false)",
                                }));
    // GUIDs 100 to 125 are 26 animals, which with 4, 5 and 8 make 29.
    for (unsigned int guid = 100; guid < 126; ++guid)
    {
        add(gallery(), {{guid}});
    }
    mLayout.commands.clear();
    mUpdater.addEmptySlots(family(), mLayout);
    EXPECT_TRUE(mLayout.commands.empty()) << "29 own animals fill the cap";
}

TEST_F(QXGUIAnimalExhibitSlotUpdaterTest, TheExhibitsSlotsAreSentInOrderAndAnEmptyCurrentSlotGetsEmptyValues)
{
    // This call also loads mSlots, which the getSlotAt lookups further down rely on, as nothing
    // else in this test initializes them.
    mUpdater.updateCurrentExhibitSlotsInUI(mLayout);
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{
                                    "addExhibitAnimal(img://thumbnail/4,,0,4,false)",
                                    "addEmptySlot({id:UI_EMPTY_SLOT},,false,false,,)",
                                    "addEmptySlot({id:UI_EMPTY_SLOT},,false,true,,ThirdSlot)",
                                }));
    mLayout.commands.clear();
    mUpdater.updateCurrentSlotInUI(mLayout, mSlots.getSlotAt(0));
    // Sending empty values for a slot without an animal keeps the data of 4 from staying on the
    // screen.
    mUpdater.updateCurrentSlotInUI(mLayout, mSlots.getSlotAt(1));
    mUpdater.updateSelectedGalleryItemInUI(mLayout, 5);
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{
                                    "updateCurrentAnimalData(img://thumbnail/4,,0,4,false)",
                                    "updateCurrentAnimalData(,,0,0,false)",
                                    "setFocusOnGalleryItem(5)",
                                }));
}

TEST_F(QXGUIAnimalExhibitSlotUpdaterTest, RecordsAreOverwrittenInPlaceWithoutAllocating)
{
    // The fixture's mLayout stores each command as a string, which would itself allocate and spoil
    // the count.
    CountingLayout layout;
    mSlots.initialize(exhibit());
    ZKURefCountedPtr<IZKPropertyMap> const animal = mSlots.getSlotAt(0).getData();
    ZKURefCountedPtr<IZKPropertyMap> const named = mInstances.getEntityInstanceByGUID(5);
    // One run for each record before measuring lets buffers grow to size. The other two calls in
    // the loop get no such run, so even their first use must not allocate.
    mUpdater.showFullSlot(*animal, layout);
    mUpdater.showFullSlot(*named, layout);
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int i = 0; i < 50; ++i)
    {
        mUpdater.showFullSlot(*animal, layout);
        // Alternating 4 and 5 makes each record replace different values: a thumbnail without a
        // name, then a name without a thumbnail.
        mUpdater.showFullSlot(*named, layout);
        mUpdater.updateCurrentSlotInUI(layout, mSlots.getSlotAt(1));
        mUpdater.updateSelectedGalleryItemInUI(layout, 5);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(hostAllocations(), host);
    // 2 commands before the loop and 50 rounds of 4 make 202, which proves that the calls did send
    // something.
    EXPECT_EQ(layout.count, 202u);
}
